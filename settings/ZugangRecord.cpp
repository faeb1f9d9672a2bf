/*
 * Translates an access between its struct in memory and its fixed byte layout in the file. Two
 * tables pair file offsets with members, one for fields copied byte for byte and one for 16-bit
 * numbers. Encoding and decoding walk the same tables, so one entry serves both directions. A
 * further function fills in the values of a default access.
 */
#include "settings/ZugangRecord.h"

#include <cstddef>
#include <string>

#include "settings/SystemSettings.h"

namespace kvd {

namespace {

// Byte fields as they lie in the file; texts are copied whole with their zeros.
struct BytesField {
    size_t fileOffset;
    size_t recordOffset;
    size_t size;
};

// The size comes from the member, so resizing an array in ZugangRecord also changes how many file
// bytes it covers.
#define KVD_BYTES(offset, member)                                            \
    {                                                                        \
        offset, offsetof(ZugangRecord, member), sizeof(ZugangRecord::member) \
    }
// The file offsets do not depend on the order of the struct's members. Each field must end before
// the next offset: name at 270 has 255 bytes until usagePassword at 525, and a longer one would
// overlap it.
const BytesField kBytesFields[] = {
    KVD_BYTES(0, magic),
    KVD_BYTES(4, version),
    KVD_BYTES(14, modemErrors),
    KVD_BYTES(270, name),
    KVD_BYTES(525, usagePassword),
    KVD_BYTES(625, changePassword),
    KVD_BYTES(725, anschlussKennung),
    KVD_BYTES(739, teilnehmerNummer),
    KVD_BYTES(761, mitbenutzerNummer),
    KVD_BYTES(767, kennwort),
    KVD_BYTES(777, folgeKommando),
    KVD_BYTES(1032, modemName),
    KVD_BYTES(1287, baudRate),
    KVD_BYTES(1307, portName),
    KVD_BYTES(1407, resetCommand),
    KVD_BYTES(1662, initCommand),
    KVD_BYTES(1917, dialCommand),
    KVD_BYTES(2172, hangupCommand),
    KVD_BYTES(2427, connectAnswer),
    KVD_BYTES(2527, dialFormat),
    KVD_BYTES(2547, sendFormat),
    KVD_BYTES(2591, reserved),
    KVD_BYTES(2846, phoneUnitNormal),
    KVD_BYTES(2850, phoneUnitCheap),
    KVD_BYTES(2854, phoneUnitPrice),
    KVD_BYTES(2858, datexUnitNormal),
    KVD_BYTES(2862, datexUnitCheap),
    KVD_BYTES(2866, datexPriceNormal),
    KVD_BYTES(2870, datexPriceCheap),
};
#undef KVD_BYTES

struct WordField {
    size_t fileOffset;
    uint16_t ZugangRecord::*member;
};

// These offsets are odd and lie two bytes apart, so the numbers are handled byte by byte instead
// of through a uint16_t pointer.
const WordField kWordFields[] = {
    {2571, &ZugangRecord::dcdFlag},        {2573, &ZugangRecord::quickLogin},
    {2575, &ZugangRecord::timeout},        {2577, &ZugangRecord::dialAttempts},
    {2579, &ZugangRecord::crFlag},         {2581, &ZugangRecord::lfFlag},
    {2583, &ZugangRecord::fifoFlag},       {2585, &ZugangRecord::fifoReceiveTrigger},
    {2587, &ZugangRecord::fifoSendBuffer}, {2589, &ZugangRecord::commandPause},
};

}  // namespace

void EncodeZugang(const ZugangRecord& record, uint8_t* bytes)
{
    // The port handle at 2567 belongs to a running line, never to the file: it stays zero.
    std::memset(bytes, 0, kZugangSize);
    const auto* raw = reinterpret_cast<const uint8_t*>(&record);
    for (const BytesField& f : kBytesFields) std::memcpy(bytes + f.fileOffset, raw + f.recordOffset, f.size);
    for (const WordField& f : kWordFields) {
        uint16_t value = record.*f.member;
        // Low byte first on every machine: 300 (0x012C) is stored as 2C 01.
        bytes[f.fileOffset] = static_cast<uint8_t>(value & 0xFF);
        bytes[f.fileOffset + 1] = static_cast<uint8_t>(value >> 8);
    }
}

void DecodeZugang(const uint8_t* bytes, ZugangRecord& record)
{
    // Cleared first, so members without a table entry do not keep values of an earlier record.
    record = ZugangRecord{};
    auto* raw = reinterpret_cast<uint8_t*>(&record);
    for (const BytesField& f : kBytesFields) std::memcpy(raw + f.recordOffset, bytes + f.fileOffset, f.size);
    // The shift binds tighter than the or: 2C 01 gives 0x2C | 0x100, which is 300.
    for (const WordField& f : kWordFields)
        record.*f.member = static_cast<uint16_t>(bytes[f.fileOffset] | bytes[f.fileOffset + 1] << 8);
}

// Sets only the fields named here, so the record must come in zeroed, as LoadZugaenge and
// CreateZugangFrom pass it. The result is always 1.
int MakeDefaultZugang(ZugangRecord& record)
{
    SetField(record.modemErrors, "NO_CARRIER,NO_DIALTONE,BUSY");
    SetField(record.name, "Gast");
    SetField(record.anschlussKennung, "#");
    SetField(record.portName, "COM1");
    SetField(record.baudRate, "2400");
    // The doubled backslash stores \0D as three plain characters, not as a control byte.
    SetField(record.resetCommand, "AT Z\\0D~~~");
    // Needs the dial-in number already loaded; with its default 01910 this gives AT DP 01910\0D.
    SetField(record.dialCommand, "AT DP " + Sys().einwahlNummer + "\\0D");
    SetField(record.hangupCommand, "~~~+++~~~AT H\\0D");
    SetField(record.dialFormat, "8,N,1");
    SetField(record.sendFormat, "8,N,1");
    // Copied without an ending zero: the four letters fill the bytes up to version at offset 4.
    std::memcpy(record.magic, "ZDAT", sizeof record.magic);
    SetField(record.version, "VER20");
    SetField(record.folgeKommando, "");
    SetField(record.modemName, "");
    SetField(record.teilnehmerNummer, "");
    SetField(record.mitbenutzerNummer, "");
    SetField(record.kennwort, "");
    SetField(record.initCommand, "");
    record.timeout = 45;
    record.dialAttempts = 0;
    record.crFlag = 1;
    record.lfFlag = 0;
    record.commandPause = 3;
    record.dcdFlag = 0;
    return 1;
}

}  // namespace kvd
