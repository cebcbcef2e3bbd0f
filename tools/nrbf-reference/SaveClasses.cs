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
