#pragma once
// Order codes shared by the broker, the account, the investor and the trade log. The numbers
// are stored in every transaction record and compared by value, so they are fixed.
#include <array>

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

namespace detail {
// Texts by code (0 to 16), looked up on every order; nullptr for the unused codes.
inline constexpr std::array<const char*, 17> orderDescriptions = {
    "Enter Long order", "Exit Long order", nullptr, "Enter Short order", "Exit Short order", nullptr,
    "EnterOut",         "ExitOut",         nullptr, nullptr,             nullptr,            nullptr,
    nullptr,            nullptr,           "Vetoed short order", nullptr, "No order"};
inline constexpr std::array<const char*, 17> orderNames = {
    "Enter Long", "Exit Long", nullptr, "Enter Short",   "Exit Short", nullptr,     "EnterOut", "ExitOut", nullptr,
    nullptr,      nullptr,     "Account Open", "Account Close", nullptr, "No Change", nullptr,    "No order"};
inline constexpr const char* lookUp(const std::array<const char*, 17>& texts, OrderType type) {
    const auto i = static_cast<unsigned>(code(type));
    return i < texts.size() ? texts[i] : nullptr;
}
} // namespace detail

// The description the broker records for an order ("Enter Long order", "No order", ...);
// nullptr for a code that has none.
inline constexpr const char* orderDescription(OrderType type) { return detail::lookUp(detail::orderDescriptions, type); }
// The trade log's name of an order ("Enter Long", "Account Close", ...); nullptr when unknown.
inline constexpr const char* orderName(OrderType type) { return detail::lookUp(detail::orderNames, type); }

} // namespace invest
