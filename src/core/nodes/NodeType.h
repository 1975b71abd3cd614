#pragma once
// Node type keys shared by the nodes and the node maps; 3 and 11 belong to no type.
namespace nodes::nodeType {
inline constexpr int adx = 1;
inline constexpr int adxr = 2;
inline constexpr int ema = 4;
inline constexpr int macd = 5;
inline constexpr int rsi = 6;
inline constexpr int sar = 7;
inline constexpr int sma = 8;
inline constexpr int stoch = 9;
inline constexpr int tma = 10;
inline constexpr int wma = 12;
inline constexpr int willr = 13;
inline constexpr int andnode = 14;
inline constexpr int ornode = 15;
} // namespace nodes::nodeType
