// Opening ports and bringing them into the program's line settings.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "line/DeviceControlBlock.h"
#include "line/LinePort.h"
#include "line/NetworkPort.h"
#include "line/PortAccess.h"
#include "tests/line/LineFixture.h"

namespace kvd::test {

namespace {

// Each position is judged by itself. "6,E,1" falls back to 8 data bits but still gets even parity
// from the E, and "7" alone is too short to name a parity. Odd parity counts as not even.
TEST(LineFormat, OnlySevenFirstAndEThirdChangeTheFormat)
{
    struct Case {
        const char* format;
        int dataBits;
        bool even;
    };
    const Case cases[] = {{"8,N,1", 8, false}, {"7,E,1", 7, true}, {"7,O,1", 7, false},
                          {"6,E,1", 8, true},  {"", 8, false},     {"7", 7, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(LineControlOf(c.format).dataBits, c.dataBits) << c.format;
        EXPECT_EQ(LineControlOf(c.format).evenParity, c.even) << c.format;
    }
}

// Leading blanks and a sign are accepted and reading stops at the first character that is no
// digit, so text without a number gives 0.
TEST(LineFormat, BitRatesReadAsDecimalNumbers)
{
    EXPECT_EQ(BitRateOf("2400"), 2400);
    EXPECT_EQ(BitRateOf("  +38400 bps"), 38400);
    EXPECT_EQ(BitRateOf("-5"), -5);
    EXPECT_EQ(BitRateOf("schnell"), 0);
}

TEST(Fifo, TriggerAndTransmitLoadGoIntoTheTimeoutByte)
{
    DeviceControlBlock dcb{};
    dcb.timeout = 0x08;
    ApplyFifoSetting(dcb, 14, 16);
    // Bits 0x18 hold the capability, which changes from 0x08 to 0x10. 0x60 stands for the trigger
    // of 14 and 0x80 for the transmit load of 16. The mask leaves the low three bits out of the
    // comparison.
    EXPECT_EQ(dcb.timeout & 0xF8, 0x10 | 0x60 | 0x80);
    EXPECT_EQ(FifoCapabilityOf(dcb), FIFO_SETTABLE);
    EXPECT_EQ(FifoReceiveTriggerOf(dcb), 14);
    EXPECT_EQ(FifoSendBufferOf(dcb), 16);
    ApplyFifoSetting(dcb, 3, 7);  // values the dialog does not offer leave the bits
    EXPECT_EQ(dcb.timeout & 0xE0, 0x60 | 0x80);
    ApplyFifoSetting(dcb, 4, 1);
    EXPECT_EQ(FifoReceiveTriggerOf(dcb), 4);
    EXPECT_EQ(FifoSendBufferOf(dcb), 1);
    // The remaining two capabilities are read from bits set by hand: 0x18 belongs to the driver,
    // and no bit at all means there is no FIFO.
    dcb.timeout = 0x18;
    EXPECT_EQ(FifoCapabilityOf(dcb), FIFO_DRIVER_OWNED);
    dcb.timeout = 0;
    EXPECT_EQ(FifoCapabilityOf(dcb), FIFO_NONE);
}

TEST(LineSettings, DtrOnNoSoftwareFlowAndCarrierWhenAsked)
{
    DeviceControlBlock dcb{};
    // Starting with every bit set shows which ones the call clears.
    dcb.handshake = 0xFF;
    dcb.flowReplace = 0xFF;
    ApplyLineSettings(dcb, false);
    // 0xA6 without 0x20 is 0x86, and with the DTR bit the result is 0x87. Bit 0x20 is the carrier
    // check, which the second call switches on in the same block.
    EXPECT_EQ(dcb.handshake, (0xA6 & ~0x20) | 0x01);
    EXPECT_EQ(dcb.flowReplace & 0x03, 0);
    EXPECT_EQ(dcb.timeout & 0x04, 0x04);
    EXPECT_EQ(dcb.readTimeout, 0xFFFF);
    ApplyLineSettings(dcb, true);
    EXPECT_EQ(dcb.handshake & 0x20, 0x20);
}

// Starts without an open port: the socket pair's end made by the base fixture is closed and the
// handle set to 0, so ComInit has to do the opening.
class PortOpenTest : public LineFixture {
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        close(static_cast<int>(Line().access.portHandle));
        Line().access.portHandle = 0;
    }
    // Opens the port; the message shown, or "" when none was.
    std::string Open(const std::string& portName, int& code)
    {
        SetField(Line().access.portName, portName);
        platform.messageBoxes.clear();
        // A network connection is made over several calls, as over several polls.
        while ((code = ComInit()) == kNetworkOpening) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // After a failure any handle left is closed here. After a success the port stays open, and
        // the caller has to close it and set the handle to 0.
        if (code != 0 && Line().access.portHandle != 0) {
            PortClose();
            Line().access.portHandle = 0;
        }
        return platform.messageBoxes.empty() ? "" : platform.messageBoxes[0].text;
    }
};

TEST_F(PortOpenTest, OpenFailuresShowTheirMessage)
{
    const std::string file = ::testing::TempDir() + "kvd-not-a-port";
    // An ordinary file exists and can be opened but is no terminal, which sets it apart from a
    // name that does not exist.
    close(open(file.c_str(), O_CREAT | O_WRONLY, 0600));
    struct Case {
        std::string portName;
        const char* message;
    };
    // Each row fails at a different point: no such device, not a terminal, a refused connection, a
    // port number above 65535, a missing port number, and a host name in the reserved .invalid
    // domain, which does not resolve.
    const Case cases[] = {
        {"/dev/kvd-no-such-port", "Portname nicht bekannt !"},
        {"COM1", "Portname nicht bekannt !"},
        {file, "Ungueltiger Zugriff auf angegebenen Port !"},
        {"tcp:127.0.0.1:1", "Port ist nicht verfügbar !"},
        {"tcp:127.0.0.1:99999", "Falsche Parameter beim Portzugriff !"},
        {"tcp:127.0.0.1", "Falsche Parameter beim Portzugriff !"},
        {"tcp:kvd-no-such-host.invalid:23", "Portname nicht bekannt !"},
    };
    for (const Case& c : cases) {
        int code = 0;
        EXPECT_EQ(Open(c.portName, code), c.message) << c.portName;
        EXPECT_NE(code, 0) << c.portName;
        EXPECT_EQ(Line().access.portHandle, 0u) << c.portName;
    }
    unlink(file.c_str());
}

TEST_F(PortOpenTest, APseudoTerminalTakesTheLineSettings)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    SetField(Line().access.baudRate, "38400");
    int code = -1;
    // The name of the slave side serves as the port name, so the program opens it as it would a
    // serial device.
    EXPECT_EQ(Open(ttyname(slave), code), "");
    EXPECT_EQ(code, 0);
    ASSERT_NE(Line().access.portHandle, 0u);
    termios t{};
    ASSERT_EQ(tcgetattr(static_cast<int>(Line().access.portHandle), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B38400);
    // The settings are read back from the driver: no XON/XOFF in either direction, and no line
    // editing that would hold input back until a line end.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_lflag & ICANON, 0u);
    EXPECT_EQ(SetLinePara("7,E,1"), 0);
    // This is none of the fixed termios rates, so setting the line must report an error.
    SetField(Line().access.baudRate, "12345");
    EXPECT_NE(SetLinePara("8,N,1"), 0) << "a rate the driver does not know";
    PortClose();
    // The handle is set to 0 after PortClose so that TearDown does not close that descriptor
    // number again.
    Line().access.portHandle = 0;
    close(slave);
    close(master);
}

// A host that takes no more connections (its queue is full) drops the
// connect: ComInit returns at once, and the connection is made on the polls
// after the host has room again.
TEST_F(PortOpenTest, ANetworkConnectionIsMadeOverThePollsWithoutWaitingInAnyOfThem)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port is left at 0, so the system picks a free one, and getsockname reads it back for the
    // port name.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const int earlier = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(connect(earlier, reinterpret_cast<sockaddr*>(&address), size), 0);  // fills the queue
    SetField(Line().access.portName, "tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port)));

    // Two calls in a row show that an unfinished connection is resumed on the next call and
    // neither fails nor shows a message.
    EXPECT_EQ(ComInit(), kNetworkOpening);
    EXPECT_EQ(ComInit(), kNetworkOpening) << "the host does not answer yet";
    EXPECT_EQ(Line().access.portHandle, 0u) << "the line is not open while it is being made";
    EXPECT_TRUE(NetworkOpening());
    // Taking the earlier connection out of the queue makes the room that lets the pending one
    // through.
    close(accept(listener, nullptr, nullptr));
    int code = kNetworkOpening;
    // The system repeats a dropped connect by itself after a delay, so the wait is generous: 5000
    // polls of 2 ms are at least 10 seconds.
    for (int polls = 0; polls < 5000 && code == kNetworkOpening; ++polls) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        code = ComInit();
    }
    EXPECT_EQ(code, 0);
    EXPECT_NE(Line().access.portHandle, 0u);
    EXPECT_FALSE(NetworkOpening());
    EXPECT_TRUE(platform.messageBoxes.empty());
    PortClose();
    Line().access.portHandle = 0;

    // Closing the line gives up a connection being made (the one just made
    // fills the host's queue again).
    EXPECT_EQ(ComInit(), kNetworkOpening);
    // No handle exists at this point, so PortClose has to end the pending attempt itself, or the
    // next ComInit would go on with it.
    PortClose();
    EXPECT_FALSE(NetworkOpening());
    close(earlier);
    close(listener);
}

}  // namespace

}  // namespace kvd::test
