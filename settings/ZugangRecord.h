// One access ("Zugang"): everything needed to reach the service with one set
// of login data and one modem. In memory a plain record; in the access file
// 2874 little-endian bytes whose layout EncodeZugang and DecodeZugang hold.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvd {

constexpr size_t kZugangSize = 2874;

struct ZugangRecord {
    char magic[4];  // "ZDAT", not terminated
    char version[10];
    char modemErrors[256];  // answers that mean failure, separated by commas
    char name[255];
    char usagePassword[100];  // a password hash, or plain text from an old file
    char changePassword[100];
    char anschlussKennung[14];
    char teilnehmerNummer[22];
    char mitbenutzerNummer[6];
    char kennwort[10];  // the subscriber's password for the service
    char folgeKommando[255];
    char modemName[255];
    char baudRate[20];
    char portName[100];
    char resetCommand[255];
    char initCommand[255];
    char dialCommand[255];
    char hangupCommand[255];
    char connectAnswer[100];
    char dialFormat[20];
    char sendFormat[20];
    uint32_t portHandle;  // only in the line's working copy; 0 in the file
    uint16_t dcdFlag;
    uint16_t quickLogin;
    uint16_t timeout;  // seconds
    uint16_t dialAttempts;
    uint16_t crFlag;
    uint16_t lfFlag;
    uint16_t fifoFlag;
    uint16_t fifoReceiveTrigger;
    uint16_t fifoSendBuffer;
    uint16_t commandPause;  // seconds
    uint8_t reserved[255];
    char phoneUnitNormal[4];  // fee fields: decimal text, empty for the default
    char phoneUnitCheap[4];
    char phoneUnitPrice[4];
    char datexUnitNormal[4];
    char datexUnitCheap[4];
    char datexPriceNormal[4];
    char datexPriceCheap[4];
};

// The text of a field, up to its terminator or its end.
template <size_t N>
std::string_view FieldText(const char (&field)[N])
{
    return std::string_view(field, std::find(field, field + N, '\0') - field);
}

// Sets a field to text, cut to leave room for the terminator, the rest zero.
template <size_t N>
void SetField(char (&field)[N], std::string_view text)
{
    size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}

void EncodeZugang(const ZugangRecord& record, uint8_t* bytes);  // kZugangSize bytes
void DecodeZugang(const uint8_t* bytes, ZugangRecord& record);
int MakeDefaultZugang(ZugangRecord& record);

}  // namespace kvd
