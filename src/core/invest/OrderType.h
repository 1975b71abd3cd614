#pragma once
// Order codes shared by the broker, the account, the investor and the trade log. The numbers
// are stored in every transaction record and compared by value, so they are fixed.
namespace invest {

enum class OrderType : int {
    enterLong = 0,
    exitLong = 1,
    enterShort = 3,
    exitShort = 4,
    enterOut = 6,
    exitOut = 7,
    accountOpen = 11,
    accountClose = 12,
    noChange = 14,
    noOrder = 16,
};

inline constexpr int code(OrderType type) { return static_cast<int>(type); }

// The description the broker records for an order ("Enter Long order", "No order", ...);
// nullptr for a code that has none.
const char* orderDescription(OrderType type);
// The trade log's name of an order ("Enter Long", "Account Close", ...); nullptr when unknown.
const char* orderName(OrderType type);

} // namespace invest
