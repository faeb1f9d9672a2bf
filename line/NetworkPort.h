// The network port: an access whose port name is "tcp:HOST:PORT" reaches the
// service over TCP instead of through a modem. The connection is made over
// several polls, so that the window goes on answering while a name is looked
// up or a host does not answer.
#pragma once

#include <string>
#include <string_view>

namespace kvd {

constexpr std::string_view kNetworkPrefix = "tcp:";
constexpr int kConnectTimeoutMs = 10000;  // for each address of the host
// The result of a step while the connection is still being made.
constexpr int kNetworkOpening = -1;

bool IsNetworkPortName(std::string_view portName);

// Splits "tcp:HOST:PORT" (HOST may be "[v6-address]"); false when it is not one.
bool ParseNetworkPortName(std::string_view portName, std::string& host, std::string& port);

// One step of making the connection, the first one starting it: 0 with fd
// (never 0) set once connected, kNetworkOpening while it is still being made,
// or the code of the failure.
int NetworkOpenStep(std::string_view portName, int& fd);

// True while a connection is being made.
bool NetworkOpening();
// Gives up a connection being made.
void NetworkOpenCancel();

}  // namespace kvd
