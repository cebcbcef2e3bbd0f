// The game's saved classes, declared as the game declares them: same
// namespaces, class names, field names, field order and field kinds. Add a
// class here (and to Fixtures.cs) to give the C++ reader a reference file of
// it; see docs/save-format.md.
using System;
using System.Collections.Generic;
using System.Numerics;

namespace GameCore
{
    // Service references: a serialisable struct whose only field is not
    // serialised, so it is written as a struct record without members.
    [Serializable]
    public struct GameManagerReference<T> where T : class
    {
        [NonSerialized] private T _managerReference;
    }

    public interface ISignalSystem { }
}

namespace Managers
{
    [Serializable]
    public class DataStorage
    {
        private Dictionary<string, object> _data = new Dictionary<string, object>();
        [NonSerialized] private Managers.SaveSystem.ISaveSystem _saveSystem;

        public void PutData(string key, object value) { _data[key] = value; }
    }
}

namespace Managers.SaveSystem
{
    public interface ISaveSystem { }

    [Serializable]
    public class SaveContainer
    {
        public DateTime saveTime;
        public List<object> containers = new List<object>();
    }
}

namespace Managers.Upgrades
{
    public class UpgradesManager { }
}

namespace GameServer
{
    public interface IServer { }

    public enum Role { Player = 0, Tester = 1, Moderator = 2, Admin = 3 }

    [Serializable]
    public class UserRole
    {
        public Role role;
    }
}

namespace Currency
{
    public enum CurrencyType { A = 0, B = 1, C = 2 }

    [Serializable]
    public class Wallet
    {
        private GameCore.GameManagerReference<Managers.Upgrades.UpgradesManager> _upgradesManager;
        private GameCore.GameManagerReference<Managers.DataStorage> _dataStorage;
        private GameCore.GameManagerReference<GameServer.IServer> _serverConnection;
        private GameCore.GameManagerReference<GameCore.ISignalSystem> _signalSystem;
        private Dictionary<CurrencyType, BigInteger> _wallet = new Dictionary<CurrencyType, BigInteger>();
        private Dictionary<CurrencyType, BigInteger> _totalIncome = new Dictionary<CurrencyType, BigInteger>();
        private Dictionary<CurrencyType, BigInteger> _totalSpend = new Dictionary<CurrencyType, BigInteger>();

        public void Set(CurrencyType type, BigInteger balance, BigInteger income, BigInteger spend)
        {
            _wallet[type] = balance;
            _totalIncome[type] = income;
            _totalSpend[type] = spend;
        }
    }
}

namespace Signals
{
    public enum ShopItemType { Upgrade = 0, PremiumUpgrade = 1 }
}

namespace Tutorial
{
    [Serializable]
    public class TutorialStep
    {
        public string Name;
        public string LocalizationKey;
        [NonSerialized] public Action<string> OnStepCompleted;
        private GameCore.GameManagerReference<GameCore.ISignalSystem> _signalSystem;
    }

    [Serializable]
    public class OpenRoomStep : TutorialStep
    {
        private int _roomId;
        public OpenRoomStep(string name, string key, int roomId) { Name = name; LocalizationKey = key; _roomId = roomId; }
    }

    [Serializable]
    public class CollectCurrencyStep : TutorialStep
    {
        private BigInteger _amount;
        private Currency.CurrencyType _type;
        public CollectCurrencyStep(string name, string key, BigInteger amount, Currency.CurrencyType type)
        {
            Name = name; LocalizationKey = key; _amount = amount; _type = type;
        }
    }
}

namespace UI.Windows.DailyReward
{
    [Serializable]
    public class DailyRewardData
    {
        public int lastRewardIndex;
        public DateTime lastTimeCollected;
    }
}

namespace UI.Windows.Wheel
{
    public class WheelWindow
    {
        [Serializable]
        public class WheelAttemptData
        {
            public DateTime countdownStarted;
            public int attemptsCount = 3;
        }
    }
}

namespace Managers.Configs
{
    public class ConfigManager { }

    [Serializable]
    public class RoomConfig
    {
        public int roomId;
        public int offset;
        public int cycleTime;
        public string startUpgradePrice;
        public float upgradePriceCoef;
        public int startIncome;
    }
}

namespace GameCore
{
    public class SignalSystem : ISignalSystem { }
}

namespace Managers.Upgrades
{
    [Serializable]
    public class GlobalTempUpgrade
    {
        public Currency.CurrencyType currencyType;
        public int multiplier;
        public float secondsLeft;
    }

    [Serializable]
    public class TempUpgrade
    {
        public Currency.CurrencyType currencyType;
        public int multiplier;
        public DateTime expireDate;
    }

    public class TempUpgradesManager
    {
        [Serializable]
        public class TempUpgradesSaveContainer
        {
            public List<TempUpgrade> tempUpgrades = new List<TempUpgrade>();
            public Dictionary<string, GlobalTempUpgrade> globalUpgrades = new Dictionary<string, GlobalTempUpgrade>();
        }
    }
}

namespace Puzzle
{
    [Serializable]
    public class Puzzle
    {
        public int puzzleLevel;
        public List<int> collectedPuzzles = new List<int>();
        public int[] puzzlePieces;
    }

    [Serializable]
    public class PuzzleHolder
    {
        public int puzzleId;
        public Puzzle[] puzzles;
        public bool isUnlocked = true;
    }

    [Serializable]
    public class PuzzleCollection
    {
        public PuzzleHolder[] puzzles;
        public Dictionary<int, int> chestsOpened = new Dictionary<int, int>();
        private GameCore.GameManagerReference<Managers.Configs.ConfigManager> _configManager;
        private GameCore.GameManagerReference<GameCore.SignalSystem> _signals;
        public bool isPuzzleCollectionUnlocked;
        public List<int> roomPuzzleMap = new List<int>();
        public int[] puzzleRoomMap;
        public List<int> puzzlePriority = new List<int>();
    }
}

namespace Managers.Upgrades
{
    public enum UpgradeType { AutoCollect = 0, IncreaseRoomIncome = 1, IncreaseAllIncome = 2, IncreaseHeartsIncome = 3, IncreaseRoomLevel = 4 }

    [Serializable]
    public class Upgrade
    {
        public int sortPriority;
        public int id;
        public UpgradeType upgradeType;
        public BigInteger[] price;
        public BigInteger defaultPrice;
        public BigInteger coef;
        public string titleKey;
        public string descKey;
        public int iconId;
        public List<string> values;
        public int level;
    }

    [Serializable]
    public class RoomUpgrade
    {
        public int roomId;
        public float incomeMultiplier = 1;
        public float tickDivider = 1;
        public bool autoCollect;
    }

    [Serializable]
    public class UpgradesSaveContainer
    {
        public Dictionary<Currency.CurrencyType, List<Upgrade>> purchasedUpgrades;
        public List<RoomUpgrade> tempUpgrades;
        public Dictionary<Currency.CurrencyType, double> globalCurrencyUpgrades;
        public Dictionary<Currency.CurrencyType, double> tempCurrencyUpgrades;
        public Dictionary<Currency.CurrencyType, List<Upgrade>> upgrades;
        public int globalCurrencyUpgradesCounter;
    }
}

namespace Gameplay.Locations.Rooms
{
    [Serializable]
    public class Room
    {
        public int RoomId { get; private set; }
        public int RoomLevel { get; private set; }
        public BigInteger CurrentValue { get; private set; }
        public bool WasEverOpened { get; private set; }
        public BigInteger SoftIncome { get; private set; }
        public BigInteger Income { get; private set; }
        public BigInteger UpgradeCost { get; private set; }
        public float TickDelay { get; private set; }
        public bool alreadyCollect { get; private set; }
        public int Offset { get; private set; }
        public int IconId { get; private set; }
        public float deltaTime;
        private Managers.Configs.RoomConfig _config;
        private bool _isAuto;
        private double _globalIncomeMultiplier = 1;
        private float _globalTickDivider = 1;
        private GameCore.GameManagerReference<Currency.Wallet> _wallet;
        private GameCore.GameManagerReference<Puzzle.PuzzleCollection> _puzzles;
        private int _previousKeyLevel;
        private bool _isClosed;
        // The events and the other service references are not serialised.

        public Room(int roomId, int level, BigInteger currentValue, bool wasEverOpened, BigInteger softIncome,
                    BigInteger income, BigInteger upgradeCost, float tickDelay, bool collect, int iconId,
                    float elapsed, Managers.Configs.RoomConfig config, bool isAuto, int previousKeyLevel)
        {
            RoomId = roomId; RoomLevel = level; CurrentValue = currentValue; WasEverOpened = wasEverOpened;
            SoftIncome = softIncome; Income = income; UpgradeCost = upgradeCost; TickDelay = tickDelay;
            alreadyCollect = collect; Offset = config.offset; IconId = iconId; deltaTime = elapsed; _config = config;
            _isAuto = isAuto; _previousKeyLevel = previousKeyLevel;
        }
    }

    public class RoomsHolder
    {
        [Serializable]
        public class RoomsSaveContainer
        {
            public List<Room> rooms = new List<Room>();
        }
    }
}
