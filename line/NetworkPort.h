// The network port: an access whose port name is "tcp:HOST:PORT" reaches the
// service over TCP instead of through a modem.
#pragma once

#include <string>
#include <string_view>

namespace kvd {

constexpr std::string_view kNetworkPrefix = "tcp:";
constexpr int kConnectTimeoutMs = 10000;

bool IsNetworkPortName(std::string_view portName);

// Splits "tcp:HOST:PORT" (HOST may be "[v6-address]"); false when it is not one.
bool ParseNetworkPortName(std::string_view portName, std::string& host, std::string& port);

// Connects; 0 with fd (never 0) set, or the code of the failure.
int NetworkOpen(std::string_view portName, int& fd);

}  // namespace kvd
