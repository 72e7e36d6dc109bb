/*
 * Wraps one stream in a compound file laid out as header, then stream sectors numbered from 0,
 * then FAT sectors, DIFAT sectors and a single directory sector. compoundFile first sizes the FAT
 * and DIFAT together. The FAT then chains the stream sectors and marks the FAT, DIFAT and
 * directory sectors. The header lists the first 109 FAT sectors and the DIFAT chain the rest; the
 * directory holds the root entry, the stream entry and two empty entries.
 */
#include "report/CompoundFile.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr int sectorSize = 512;
constexpr int entriesPerSector = sectorSize / 4;
constexpr int headerFatSlots = 109;
constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 fatSector = 0xFFFFFFFD;
constexpr quint32 difatSector = 0xFFFFFFFC;

void put16(QByteArray& out, qsizetype at, quint16 value)
{
    qToLittleEndian(value, out.data() + at);
}

void put32(QByteArray& out, qsizetype at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

// The name is stored as UTF-16 with its length counted in bytes including a terminator: "Root
// Entry" gives (10 + 1) * 2 = 22.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    for (qsizetype i = 0; i < name.size(); ++i)
        put16(entry, i * 2, name[i].unicode());
    put16(entry, 64, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    entry[66] = char(type);
    entry[67] = char(type == 0 ? 0 : 1);
    put32(entry, 68, freeSector);
    put32(entry, 72, freeSector);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

} // namespace

QByteArray compoundFile(const QString& streamName, QByteArray stream)
{
    // Shorter streams are padded to the 4096 written at 0x38; streamSize records that length
    // before padding to whole sectors.
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    const quint32 streamSize = quint32(stream.size());
    stream.append((sectorSize - stream.size() % sectorSize) % sectorSize, '\0');
    const quint32 streamSectors = quint32(stream.size() / sectorSize);

    // FAT sectors must map every sector, themselves and the DIFAT sectors included.
    quint32 fatCount = 1;
    quint32 difatCount = 0;
    // Grows the FAT until it maps every sector. A 4096-byte stream is 8 sectors: one FAT sector,
    // no DIFAT and one directory sector make 10 entries, within 128. Past 109 FAT sectors each
    // DIFAT sector lists 127 of them, keeping its last slot for the chain.
    for (;;) {
        difatCount =
            fatCount > headerFatSlots ? (fatCount - headerFatSlots + entriesPerSector - 2) / (entriesPerSector - 1) : 0;
        if (streamSectors + fatCount + difatCount + 1 <= fatCount * entriesPerSector)
            break;
        ++fatCount;
    }
    const quint32 firstFat = streamSectors;
    const quint32 firstDifat = firstFat + fatCount;
    const quint32 directory = firstDifat + difatCount;

    // Filled with 0xFF bytes, so every entry not set below reads as freeSector.
    QByteArray fat(qsizetype(fatCount) * sectorSize, char(0xFF));
    for (quint32 i = 0; i < streamSectors; ++i)
        put32(fat, i * 4, i + 1 < streamSectors ? i + 1 : endOfChain);
    for (quint32 i = 0; i < fatCount; ++i)
        put32(fat, (firstFat + i) * 4, fatSector);
    for (quint32 i = 0; i < difatCount; ++i)
        put32(fat, (firstDifat + i) * 4, difatSector);
    put32(fat, directory * 4, endOfChain);

    QByteArray difat(qsizetype(difatCount) * sectorSize, char(0xFF));
    for (quint32 i = headerFatSlots; i < fatCount; ++i) {
        const quint32 slot = i - headerFatSlots;
        put32(difat, (slot / (entriesPerSector - 1)) * sectorSize + (slot % (entriesPerSector - 1)) * 4, firstFat + i);
    }
    for (quint32 i = 0; i < difatCount; ++i)
        put32(difat, i * sectorSize + (entriesPerSector - 1) * 4, i + 1 < difatCount ? firstDifat + i + 1 : endOfChain);

    QByteArray header(sectorSize, '\0');
    const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    std::memcpy(header.data(), signature, 8);
    put16(header, 0x18, 0x003E);
    put16(header, 0x1A, 0x0003);
    put16(header, 0x1C, 0xFFFE);
    put16(header, 0x1E, 9);
    put16(header, 0x20, 6);
    put32(header, 0x2C, fatCount);
    put32(header, 0x30, directory);
    put32(header, 0x38, 4096);
    put32(header, 0x3C, endOfChain);
    put32(header, 0x40, 0);
    put32(header, 0x44, difatCount > 0 ? firstDifat : endOfChain);
    put32(header, 0x48, difatCount);
    for (quint32 i = 0; i < headerFatSlots; ++i)
        put32(header, 0x4C + i * 4, i < fatCount ? firstFat + i : freeSector);

    // The root's child 1 is the stream entry; its start endOfChain and size 0 give no mini stream.
    // The stream starts at sector 0, and four 128-byte entries fill the 512-byte sector.
    const QByteArray directorySector = directoryEntry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0)
                                       + directoryEntry(streamName, 2, freeSector, 0, streamSize)
                                       + directoryEntry({}, 0, freeSector, 0, 0)
                                       + directoryEntry({}, 0, freeSector, 0, 0);
    // Sector n lies at byte (n + 1) * 512, as the header takes the first 512 bytes.
    return header + stream + fat + difat + directorySector;
}
