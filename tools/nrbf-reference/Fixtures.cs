// Writes the reference save files and prints the values of save files, so
// that make.sh can compare what mono reads from its own files with what it
// reads from the files of the C++ writer.
//
//   Assembly-CSharp.exe write <folder>      the reference files
//   Assembly-CSharp.exe dump <file>...      the values, one block per file
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Numerics;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using Managers;
using Managers.SaveSystem;

static class Fixtures
{
    static DateTime Local(int year, int month, int day, int hour, int minute, int second)
    {
        return new DateTime(year, month, day, hour, minute, second, DateTimeKind.Local);
    }

    // Every kind of value the store holds, and no service references: the
    // C++ writer must reproduce these bytes exactly.
    static SaveContainer Plain()
    {
        var storage = new DataStorage();
        storage.PutData("isDebugBuild", false);
        storage.PutData("CurrentSession", 3);
        storage.PutData("privacyAccepted", true);
        storage.PutData("PlayerRole", new GameServer.UserRole { role = GameServer.Role.Admin });
        storage.PutData("BCurrencyMultiplier", 0.02f);
        storage.PutData("LastResetDate", Local(2023, 12, 31, 23, 59, 58));
        storage.PutData("NoValue", null);
        storage.PutData("DailyRewardData", new UI.Windows.DailyReward.DailyRewardData {
            lastRewardIndex = 4, lastTimeCollected = Local(2024, 1, 1, 8, 30, 0) });
        storage.PutData("WheelCountdown", new UI.Windows.Wheel.WheelWindow.WheelAttemptData {
            countdownStarted = Local(2024, 1, 2, 0, 0, 1), attemptsCount = 2 });
        storage.PutData("OpenedRooms", new List<int> { 1, 2, 3, 10, 11 });
        storage.PutData("EmptyRooms", new List<int>());
        storage.PutData("OtherEmptyRooms", new List<int>());
        var ids = new Dictionary<string, int>();
        ids["daily_1"] = 101;
        ids["away"] = 102;
        storage.PutData("anroid_notification_ids", ids);
        storage.PutData("QuizGameAttemptsCount", -7);
        var root = new SaveContainer { saveTime = Local(2024, 1, 2, 3, 4, 5) };
        root.containers.Add(storage);
        return root;
    }

    // The store with tutorial steps, whose service references the C++
    // writer leaves out.
    static SaveContainer Tutorial()
    {
        var storage = new DataStorage();
        storage.PutData("TutorialCurrentStep", new Tutorial.OpenRoomStep("OpenRoom1", "UIMetaHeads/TUTORIAL_1", 1));
        storage.PutData("Collect", new Tutorial.CollectCurrencyStep("CollectCurrencyA20", "UIMetaHeads/TUTORIAL_3",
            new BigInteger(20), Currency.CurrencyType.A));
        storage.PutData("Watch", new Tutorial.TutorialStep { Name = "Watch", LocalizationKey = null });
        storage.PutData("TutorialCompleted", false);
        var root = new SaveContainer { saveTime = Local(2024, 2, 29, 12, 0, 0) };
        root.containers.Add(storage);
        return root;
    }

    // The wallet: big integers of every size in enum-keyed dictionaries.
    static SaveContainer Wallet()
    {
        var storage = new DataStorage();
        storage.PutData("BCurrencyBonus", 1f);
        var wallet = new Currency.Wallet();
        wallet.Set(Currency.CurrencyType.A, BigInteger.Parse("1000000000000000000000000000000"),
                   new BigInteger(1L << 40), new BigInteger(-5));
        wallet.Set(Currency.CurrencyType.B, new BigInteger(int.MinValue), new BigInteger(int.MaxValue), BigInteger.Zero);
        wallet.Set(Currency.CurrencyType.C, new BigInteger(180), BigInteger.Parse("-18446744073709551616"),
                   new BigInteger(uint.MaxValue));
        var root = new SaveContainer { saveTime = Local(2024, 1, 2, 3, 4, 5) };
        root.containers.Add(storage);
        root.containers.Add(wallet);
        return root;
    }

    // The economy's containers (tests/economy): the wallet with its stored
    // factors, the timed boosts, the puzzle collection.
    static SaveContainer EconomyWallet()
    {
        var storage = new DataStorage();
        storage.PutData("BCurrencyMultiplier", 0.05f);
        storage.PutData("BCurrencyBonus", 1.5f);
        var wallet = new Currency.Wallet();
        wallet.Set(Currency.CurrencyType.A, BigInteger.Parse("123456789012345678901234567890"),
                   new BigInteger(5000), new BigInteger(40));
        wallet.Set(Currency.CurrencyType.B, new BigInteger(7), new BigInteger(7), BigInteger.Zero);
        wallet.Set(Currency.CurrencyType.C, new BigInteger(180), new BigInteger(200), new BigInteger(20));
        var root = new SaveContainer { saveTime = Local(2024, 3, 10, 18, 30, 0) };
        root.containers.Add(storage);
        root.containers.Add(wallet);
        return root;
    }

    static SaveContainer TempUpgrades()
    {
        var boosts = new Managers.Upgrades.TempUpgradesManager.TempUpgradesSaveContainer();
        boosts.tempUpgrades.Add(new Managers.Upgrades.TempUpgrade {
            currencyType = Currency.CurrencyType.C, multiplier = 3, expireDate = Local(2024, 3, 11, 0, 0, 0) });
        boosts.globalUpgrades["WatchUpgrade"] = new Managers.Upgrades.GlobalTempUpgrade {
            currencyType = Currency.CurrencyType.C, multiplier = 2, secondsLeft = 1234.5f };
        boosts.globalUpgrades["Ended"] = new Managers.Upgrades.GlobalTempUpgrade {
            currencyType = Currency.CurrencyType.A, multiplier = 3, secondsLeft = -0.25f };
        var root = new SaveContainer { saveTime = Local(2024, 3, 10, 18, 30, 0) };
        root.containers.Add(boosts);
        return root;
    }

    static Puzzle.Puzzle Picture(int level, int count, params int[] collected)
    {
        var picture = new Puzzle.Puzzle { puzzleLevel = level, puzzlePieces = new int[count] };
        for (int i = 0; i < count; ++i) picture.puzzlePieces[i] = i;
        picture.collectedPuzzles.AddRange(collected);
        return picture;
    }

    static SaveContainer Puzzles()
    {
        var collection = new Puzzle.PuzzleCollection();
        collection.puzzles = new[] {
            new Puzzle.PuzzleHolder { puzzleId = 0, puzzles = new[] { Picture(0, 4, 0, 1, 2, 3), Picture(1, 6, 3, 0) } },
            new Puzzle.PuzzleHolder { puzzleId = 1, puzzles = new[] { Picture(0, 4, 0, 1, 2, 3), Picture(1, 6) } },
            new Puzzle.PuzzleHolder { puzzleId = 2, puzzles = new[] { Picture(0, 4, 1), Picture(1, 6) }, isUnlocked = false },
        };
        collection.chestsOpened[0] = 2;
        collection.chestsOpened[5] = 1;
        collection.roomPuzzleMap.AddRange(new[] { 0, 1, 2 });
        collection.puzzleRoomMap = new[] { 1, 2, 3 };
        collection.puzzlePriority.AddRange(new[] { 0, 2 });
        var root = new SaveContainer { saveTime = Local(2024, 3, 10, 18, 30, 0) };
        root.containers.Add(collection);
        return root;
    }

    // The upgrades as the manager leaves them after buying A 1 (an automatic
    // collection), A 11 (room income x2,5) and C 1 twice, and a bonus of A
    // until the reset: every bought upgrade in both maps as one object.
    static SaveContainer Upgrades()
    {
        var auto = new Managers.Upgrades.Upgrade {
            sortPriority = 1, id = 1, upgradeType = Managers.Upgrades.UpgradeType.AutoCollect,
            price = new[] { new BigInteger(250) }, titleKey = "UIMetaTexts/UP_1",
            descKey = "Upgrade description/UP_DES_1", iconId = 0, values = new List<string> { "1" }, level = 1 };
        var income = new Managers.Upgrades.Upgrade {
            sortPriority = 11, id = 11, upgradeType = Managers.Upgrades.UpgradeType.IncreaseRoomIncome,
            price = new[] { new BigInteger(1000), new BigInteger(10000), new BigInteger(100000) },
            titleKey = "UIMetaTexts/UP_2", descKey = "Upgrade description/UP_DES_2", iconId = 2,
            values = new List<string> { "1", "2.5" }, level = 1 };
        var all = new Managers.Upgrades.Upgrade {
            sortPriority = 31, id = 31, upgradeType = Managers.Upgrades.UpgradeType.IncreaseAllIncome,
            price = new BigInteger[0], defaultPrice = new BigInteger(100000), coef = new BigInteger(10),
            titleKey = "UIMetaTexts/UP_3", descKey = "Upgrade description/UP_DES_3", iconId = 1,
            values = new List<string> { "0", "1.5" }, level = 0 };
        var hearts = new Managers.Upgrades.Upgrade {
            sortPriority = 1, id = 1, upgradeType = Managers.Upgrades.UpgradeType.IncreaseAllIncome,
            price = new BigInteger[0], defaultPrice = new BigInteger(60), coef = new BigInteger(2),
            titleKey = "UIMetaTexts/UP_6", descKey = "Upgrade description/UP_DES_6", iconId = 1,
            values = new List<string> { "1", "1.2" }, level = 2 };
        var container = new Managers.Upgrades.UpgradesSaveContainer();
        container.purchasedUpgrades = new Dictionary<Currency.CurrencyType, List<Managers.Upgrades.Upgrade>>();
        container.purchasedUpgrades[Currency.CurrencyType.A] = new List<Managers.Upgrades.Upgrade> { auto, income };
        container.purchasedUpgrades[Currency.CurrencyType.C] = new List<Managers.Upgrades.Upgrade> { hearts };
        container.tempUpgrades = new List<Managers.Upgrades.RoomUpgrade>();
        foreach (int room in new[] { 1, 10, 19 })
            container.tempUpgrades.Add(new Managers.Upgrades.RoomUpgrade { roomId = room, incomeMultiplier = 2.5f, autoCollect = true });
        container.globalCurrencyUpgrades = new Dictionary<Currency.CurrencyType, double>();
        container.globalCurrencyUpgrades.Add(Currency.CurrencyType.B, 1.2 * 1.2);
        container.tempCurrencyUpgrades = new Dictionary<Currency.CurrencyType, double>();
        container.tempCurrencyUpgrades.Add(Currency.CurrencyType.A, 1.5);
        container.upgrades = new Dictionary<Currency.CurrencyType, List<Managers.Upgrades.Upgrade>>();
        container.upgrades[Currency.CurrencyType.A] = new List<Managers.Upgrades.Upgrade> { auto, income, all };
        container.upgrades[Currency.CurrencyType.B] = new List<Managers.Upgrades.Upgrade>();
        container.upgrades[Currency.CurrencyType.C] = new List<Managers.Upgrades.Upgrade> { hearts };
        container.globalCurrencyUpgradesCounter = 2;
        var root = new SaveContainer { saveTime = Local(2024, 3, 10, 18, 30, 0) };
        root.containers.Add(container);
        return root;
    }

    // Three rooms: an automatic one, a manual one at level 1000 that waits
    // with a big amount, and room 10 closed again by a reset; rooms 1 and 10
    // share one configuration object.
    static SaveContainer Rooms()
    {
        var first = new Managers.Configs.RoomConfig {
            roomId = 1, offset = 50, cycleTime = 2, startUpgradePrice = "4", upgradePriceCoef = 1.07f, startIncome = 1 };
        var second = new Managers.Configs.RoomConfig {
            roomId = 2, offset = 0, cycleTime = 480, startUpgradePrice = "3*10^7", upgradePriceCoef = 1.08f,
            startIncome = 2000000000 };
        var holder = new Gameplay.Locations.Rooms.RoomsHolder.RoomsSaveContainer();
        holder.rooms.Add(new Gameplay.Locations.Rooms.Room(1, 30, new BigInteger(210), true, new BigInteger(30),
            new BigInteger(30), new BigInteger(30), 1f, false, 3, 0.5f, first, true, 1));
        holder.rooms.Add(new Gameplay.Locations.Rooms.Room(2, 1000, BigInteger.Parse("96000000048000000000000"), true,
            BigInteger.Parse("2000000000000"), BigInteger.Parse("48000000000000"),
            BigInteger.Parse("79596505044957224997310447208204599296000"), 60f, true, 0, 60f, second, false, 12));
        holder.rooms.Add(new Gameplay.Locations.Rooms.Room(10, 0, BigInteger.Zero, true, BigInteger.Zero,
            BigInteger.Zero, new BigInteger(1000), 2f, false, 26, 0f, first, false, 0));
        var root = new SaveContainer { saveTime = Local(2024, 3, 10, 18, 30, 0) };
        root.containers.Add(holder);
        return root;
    }

    // The reward records of the key-value store as the economy first stores
    // them: the daily calendar's first state and the wheel's default spins.
    static SaveContainer Rewards()
    {
        var storage = new DataStorage();
        storage.PutData("DailyRewardData", new UI.Windows.DailyReward.DailyRewardData {
            lastRewardIndex = 0, lastTimeCollected = Local(2024, 5, 6, 7, 8, 9) });
        storage.PutData("WheelCountdown", new UI.Windows.Wheel.WheelWindow.WheelAttemptData {
            countdownStarted = Local(2024, 5, 6, 7, 8, 9) });
        var root = new SaveContainer { saveTime = Local(2024, 5, 6, 7, 8, 10) };
        root.containers.Add(storage);
        return root;
    }

    public static readonly string[] Names = { "plain.dat", "tutorial.dat", "wallet.dat",
                                                     "economy_wallet.dat", "temp_upgrades.dat", "puzzles.dat",
                                                     "upgrades.dat", "rooms.dat", "rewards.dat" };

    public static SaveContainer Build(string name)
    {
        switch (name)
        {
            case "plain.dat": return Plain();
            case "tutorial.dat": return Tutorial();
            case "wallet.dat": return Wallet();
            case "economy_wallet.dat": return EconomyWallet();
            case "temp_upgrades.dat": return TempUpgrades();
            case "puzzles.dat": return Puzzles();
            case "upgrades.dat": return Upgrades();
            case "rooms.dat": return Rooms();
            case "rewards.dat": return Rewards();
        }
        throw new ArgumentException(name);
    }
}

// Reference identity for the dump.
sealed class Identity : IEqualityComparer<object>
{
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
}

static class Dumper
{
    public static string Dump(object root)
    {
        var text = new StringBuilder();
        Write(root, text, new Dictionary<object, int>(new Identity()), 0);
        return text.ToString();
    }

    static void Line(StringBuilder text, int indent, string line)
    {
        text.Append(' ', indent * 2).Append(line).Append('\n');
    }

    static void Write(object value, StringBuilder text, Dictionary<object, int> seen, int indent)
    {
        if (value == null) { Line(text, indent, "null"); return; }
        Type type = value.GetType();
        if (value is string) { Line(text, indent, "\"" + value + "\""); return; }
        if (value is DateTime)
        {
            var date = (DateTime)value;
            Line(text, indent, "DateTime " + date.Ticks + " " + date.Kind);
            return;
        }
        if (value is BigInteger) { Line(text, indent, "BigInteger " + value); return; }
        if (type.IsEnum) { Line(text, indent, type.FullName + " " + Convert.ToInt64(value)); return; }
        if (type.IsPrimitive)
        {
            string number = value is float ? ((float)value).ToString("R", CultureInfo.InvariantCulture)
                          : value is double ? ((double)value).ToString("R", CultureInfo.InvariantCulture)
                          : Convert.ToString(value, CultureInfo.InvariantCulture);
            Line(text, indent, type.Name + " " + number);
            return;
        }
        if (!type.IsValueType)
        {
            int id;
            if (seen.TryGetValue(value, out id)) { Line(text, indent, "-> #" + id); return; }
            seen[value] = seen.Count + 1;
        }
        string head = "#" + (type.IsValueType ? 0 : seen[value]) + " " + type.FullName;
        var dictionary = value as IDictionary;
        if (dictionary != null)
        {
            Line(text, indent, head + " count " + dictionary.Count);
            foreach (DictionaryEntry entry in dictionary)
            {
                Line(text, indent + 1, "key");
                Write(entry.Key, text, seen, indent + 2);
                Line(text, indent + 1, "value");
                Write(entry.Value, text, seen, indent + 2);
            }
            return;
        }
        var list = value as IList;
        if (list != null)
        {
            Line(text, indent, head + " count " + list.Count);
            foreach (object item in list) Write(item, text, seen, indent + 1);
            return;
        }
        Line(text, indent, head);
        var fields = new List<FieldInfo>();
        for (Type t = type; t != null && t != typeof(object); t = t.BaseType)
            foreach (FieldInfo field in t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly))
                if (!field.IsNotSerialized && !(field.FieldType.IsGenericType &&
                    field.FieldType.GetGenericTypeDefinition() == typeof(GameCore.GameManagerReference<>)))
                    fields.Add(field);
        fields.Sort((a, b) => string.CompareOrdinal(a.Name, b.Name));
        foreach (FieldInfo field in fields)
        {
            Line(text, indent + 1, field.Name);
            Write(field.GetValue(value), text, seen, indent + 2);
        }
    }
}

static class Program
{
    static int Main(string[] args)
    {
        var formatter = new BinaryFormatter();
        if (args.Length == 2 && args[0] == "write")
        {
            foreach (string name in Fixtures.Names)
            {
                using (var file = new FileStream(Path.Combine(args[1], name), FileMode.Create))
                    formatter.Serialize(file, Fixtures.Build(name));
            }
            return 0;
        }
        if (args.Length >= 2 && args[0] == "dump")
        {
            for (int i = 1; i < args.Length; ++i)
            {
                using (var file = File.OpenRead(args[i]))
                    Console.Write(Dumper.Dump(formatter.Deserialize(file)));
            }
            return 0;
        }
        Console.Error.WriteLine("usage: write <folder> | dump <file>...");
        return 2;
    }
}
