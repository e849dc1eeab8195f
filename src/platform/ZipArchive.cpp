/*
 * Reads ZIP archives through libzip, from a file or from bytes in memory, and builds new ones.
 * When reading, a name leads to an index, the entry's name and kind are checked, and `inflate`
 * unpacks it under a limit. The central directory is also parsed here directly, because a name
 * with a NUL in it comes out of libzip's C strings cut short. When writing, `add` gathers entries
 * in memory, and `write` or `bytes` opens a libzip archive and hands it to `fill`, which adds the
 * entries and closes it.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <functional>
#include <limits>

#include <zip.h>

#include "platform/ZipArchive.h"
#include "platform/ErrorOut.h"
#include "platform/FailureText.h"

#include "platform/ParallelDeflate.h"
#include "platform/TextFile.h"

namespace {

QString fileText(const QString& path) { return QFileInfo(path).fileName(); }


// Frees a source that no archive took over.
struct SourceGuard {
    // Null means there is nothing to free. libzip counts references to a source, so the guard
    // gives up one reference and an archive holding another is not disturbed.
    zip_source_t* source;
    ~SourceGuard() {
        if (source)
            zip_source_free(source);
    }
};

// Data that deflating would not shrink (the bytes of compressed pictures, PDF streams, other
// archives): its first 256 KB, deflated quickly, save less than 2 %. Such an entry is stored:
// deflating it at any level costs seconds for nothing.
bool incompressible(const QByteArray& data) {
    constexpr qsizetype sampleSize = 256 * 1024;
    // Small data is deflated without a trial: the sample would be most of the work, and little
    // time can be saved.
    if (data.size() < 64 * 1024)
        return false;
    const QByteArray sample = data.left(sampleSize);
    // qCompress puts the length in four bytes before zlib's stream.
    const qsizetype deflated = qCompress(sample, 1).size() - 4;
    // For a full sample of 262144 bytes the bound is 256901: a trial result of 256902 bytes or
    // more means the entry is stored, 256901 or fewer that it is deflated. Only the start of the
    // data decides.
    return deflated > sample.size() * 98 / 100;
}

}  // namespace

// Takes ownership of `archive`, which may be null until `openBytes` sets it. `bytes` is given only
// for an archive in memory; `rawNames` tells the two sorts apart by it.
ZipArchive::ZipArchive(zip* archive, const QString& path, const std::optional<QByteArray>& bytes)
    : m_archive(archive), m_path(path), m_bytes(bytes) {}

// Discarding closes the handle without writing anything. It runs before the members are destroyed,
// so the buffer in `m_bytes` that libzip reads from is still there. The handle is null when
// `openBytes` failed.
ZipArchive::~ZipArchive() {
    if (m_archive)
        zip_discard(m_archive);
}

std::unique_ptr<ZipArchive> ZipArchive::open(const QString& path, QString* error) {
    // A folder is refused here along with a missing path, so the message about a bad archive is
    // left for files that exist.
    if (!QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("Файл \"%1\" не найден.").arg(path));
        return nullptr;
    }
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        setError(error, QStringLiteral("Файл \"%1\" не является архивом ZIP или поврежден.").arg(fileText(path)));
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, path));
}

// The object is made before the libzip handle, because the source must point into the object's own
// `m_bytes` and not into the caller's array. `name` serves the messages only.
std::unique_ptr<ZipArchive> ZipArchive::openBytes(const QByteArray& bytes, const QString& name, QString* error) {
    const QString notZip = QStringLiteral("Файл \"%1\" не является архивом ZIP или поврежден.").arg(fileText(name));
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The buffer is the archive's own copy of the bytes (shared, not copied), which it keeps.
    std::unique_ptr<ZipArchive> result(new ZipArchive(nullptr, name, bytes));
    // The third argument, 0, tells libzip not to free the buffer: it belongs to `m_bytes`, which
    // must not be changed or released while the archive is open.
    zip_source_t* source = zip_source_buffer_create(result->m_bytes->constData(),
                                                    static_cast<zip_uint64_t>(result->m_bytes->size()), 0, &zipError);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
    zip_error_fini(&zipError);
    // libzip takes over the source only when the opening succeeds, so on failure it is freed here.
    // `result` then goes with a null handle, and its destructor has nothing to discard.
    if (!archive) {
        if (source)
            zip_source_free(source);
        setError(error, notZip);
        return nullptr;
    }
    result->m_archive = archive;
    return result;
}

// The names stand in index order, so a position in the list is also the index the other methods
// take.
QStringList ZipArchive::entries() const {
    QStringList names;
    for (qint64 i = 0; i < count(); ++i)
        names << name(i);
    return names;
}

qint64 ZipArchive::count() const { return zip_get_num_entries(m_archive, 0); }

// An index out of range gives an empty name, which lets `kind` and `nameFault` ask before checking
// it. The text ends at the first NUL, as a C string does; `rawNames` has the full bytes.
QString ZipArchive::name(qint64 index) const {
    if (index < 0 || index >= count())
        return {};
    const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

// Gives a negative number when no entry has the name. The comparison respects case, as no flag
// asks otherwise.
qint64 ZipArchive::indexOf(const QString& name) const {
    return zip_name_locate(m_archive, name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
}

bool ZipArchive::contains(const QString& name) const { return indexOf(name) >= 0; }

std::optional<quint64> ZipArchive::recordedSize(qint64 index) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The range is checked first: the -1 of a failed `indexOf` would become a huge number in the
    // cast. That is why `size` can pass its result straight in.
    if (index < 0 || index >= count() || zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return quint64(stat.size);
}

qint64 ZipArchive::size(const QString& name) const {
    const std::optional<quint64> recorded = recordedSize(indexOf(name));
    if (!recorded)
        return -1;
    // A recorded size of 2^63 or more would turn negative in the cast and look like the -1 of a
    // missing entry, so it is held at the largest qint64.
    return *recorded > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                     : static_cast<qint64>(*recorded);
}

bool ZipArchive::isStored(const QString& name) const {
    const qint64 index = indexOf(name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    return index >= 0 && zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
           (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
}

namespace {

// The little-endian numbers of the ZIP records.
quint64 число(const QByteArray& bytes, qsizetype at, int size) {
    // Goes from the highest byte down, shifting as it goes: the bytes 34 12 read with size 2 give
    // 0x12, then 0x1234. The caller must have checked that `size` bytes exist from `at` on.
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The names of the central directory, walked from the end record (and the ZIP64 one where it
// says so) over `length` bytes read by `read`(offset, count).
QList<QByteArray> именаОглавления(quint64 length, const std::function<QByteArray(quint64, quint64)>& read) {
    // The end record: 22 bytes and a comment of at most 65535 after it, the last one found.
    const quint64 tailSize = std::min<quint64>(length, 22 + 65535);
    // `tailSize` is never more than `length`, so the offset cannot wrap below zero; a file shorter
    // than the largest tail is read whole.
    const QByteArray tail = read(length - tailSize, tailSize);
    const qsizetype end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    // All 22 fixed bytes must be present before the fields below are read. Here and further down
    // an empty list means that the directory could not be followed.
    if (end < 0 || end + 22 > tail.size())
        return {};
    quint64 entries = число(tail, end + 10, 2), size = число(tail, end + 12, 4), offset = число(tail, end + 16, 4);
    // A field filled with ones says that its real value did not fit and stands in the ZIP64
    // record. One such field is enough to take all three numbers from there.
    if (entries == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF) {
        // The ZIP64 end record, found by its locator just before the end record.
        const quint64 endAt = length - tailSize + quint64(end);
        // The locator takes exactly 20 bytes; with fewer before the end record, the subtraction
        // below would wrap round.
        if (endAt < 20)
            return {};
        const QByteArray locator = read(endAt - 20, 20);
        if (locator.size() != 20 || !locator.startsWith(QByteArrayLiteral("PK\x06\x07")))
            return {};
        // The locator holds the record's offset in its bytes 8 to 15. The offset comes from the
        // file and may point anywhere, so the length and signature of what was read are checked
        // next.
        const QByteArray record = read(число(locator, 8, 8), 56);
        if (record.size() != 56 || !record.startsWith(QByteArrayLiteral("PK\x06\x06")))
            return {};
        entries = число(record, 32, 8);
        size = число(record, 40, 8);
        offset = число(record, 48, 8);
    }
    // Written as a subtraction because ZIP64 numbers can be large enough for `offset + size` to
    // overflow. With a length of 1000 and an offset of 900, a size of 200 is refused, as only 100
    // bytes remain.
    if (offset > length || size > length - offset)
        return {};
    const QByteArray directory = read(offset, size);
    if (quint64(directory.size()) != size)
        return {};
    QList<QByteArray> names;
    qsizetype at = 0;
    // The entry count is not relied on: the walk gives up as soon as a header is cut short or
    // lacks its signature, so a huge count cannot carry it past the directory.
    for (quint64 i = 0; i < entries; ++i) {
        if (at + 46 > directory.size() || directory.mid(at, 4) != QByteArrayLiteral("PK\x01\x02"))
            return {};
        const qsizetype nameLength = qsizetype(число(directory, at + 28, 2));
        // A header is 46 fixed bytes, then the name, the extra field and the comment, whose
        // lengths stand at 28, 30 and 32. With lengths 5, 4 and 0 the next header begins 55 bytes
        // further on.
        const qsizetype next = at + 46 + nameLength + qsizetype(число(directory, at + 30, 2)) + qsizetype(число(directory, at + 32, 2));
        if (next > directory.size())
            return {};
        names << directory.mid(at + 46, nameLength);
        at = next;
    }
    return names;
}

}  // namespace

// Names as the directory's bytes have them, in index order, or an empty list when they could not
// be matched to libzip's entries. Callers must therefore check an index against the list's own
// size. The reference stays valid as long as the archive object.
const QList<QByteArray>& ZipArchive::rawNames() const {
    if (m_rawNames)
        return *m_rawNames;
    QList<QByteArray> names;
    if (!m_bytes) {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            names = именаОглавления(quint64(file.size()), [&file](quint64 offset, quint64 count) {
                // A failed seek gives no bytes, which the parser takes as a short read and answers
                // with an empty list.
                return file.seek(qint64(offset)) ? file.read(qint64(count)) : QByteArray();
            });
    } else {
        names = именаОглавления(quint64(m_bytes->size()), [this](quint64 offset, quint64 count) {
            return m_bytes->mid(qsizetype(offset), qsizetype(count));
        });
    }
    // Names read otherwise than libzip's (another directory found) say nothing of its entries.
    if (names.size() != count())
        names.clear();
    // An empty result is kept too, so a directory that could not be read is not parsed again at
    // each call.
    m_rawNames = names;
    return *m_rawNames;
}

QString ZipArchive::shownName(qint64 index) const {
    const QList<QByteArray>& raw = rawNames();
    // A name of UTF-8 with a NUL in it is shown from its bytes, the NUL where it stands.
    if (index >= 0 && index < raw.size() && raw[index].contains('\0')) {
        const QByteArray& bytes = raw[index];
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(bytes);
        // Bytes that are not valid UTF-8 fall through to libzip's reading of the name, which can
        // guess another encoding.
        if (!utf8.hasError())
            return ZipWriter::shownName(decoded);
    }
    return ZipWriter::shownName(name(index));
}

// The attributes decide first, read by the rules of the system that made the entry; the final "/"
// of the name decides when they say nothing definite. An index out of range comes out as a file,
// so callers that care check it themselves.
ZipArchive::Kind ZipArchive::kind(qint64 index) const {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    const bool folderName = name(index).endsWith(u'/');
    if (index < 0 || index >= count() ||
        zip_file_get_external_attributes(m_archive, static_cast<zip_uint64_t>(index), 0, &system, &attributes) != 0)
        return folderName ? Kind::Folder : Kind::File;
    if (system == ZIP_OPSYS_UNIX || system == ZIP_OPSYS_OS_X) {
        // A Unix entry keeps its file's mode in the high half: the kind in its top bits.
        constexpr zip_uint32_t kindMask = 0170000, regular = 0100000, folder = 0040000, link = 0120000;
        // A mode of 0120777 leaves 0120000 under the mask, a link; 0040755 leaves 0040000, a
        // folder.
        const zip_uint32_t mode = (attributes >> 16) & kindMask;
        if (mode == link)
            return Kind::Link;
        if (mode == folder)
            return Kind::Folder;
        // A mode of zero records no kind. It and a regular file's mode go on to the test of the
        // name at the end.
        if (mode != 0 && mode != regular)
            return Kind::Other;  // a device, a pipe, a socket
    } else if (system == ZIP_OPSYS_DOS || system == ZIP_OPSYS_WINDOWS_NTFS || system == ZIP_OPSYS_VFAT ||
               system == ZIP_OPSYS_OS_2) {
        // The DOS attributes: 0x10 a folder, 0x08 the volume's label.
        if (attributes & 0x08)
            return Kind::Other;
        if (attributes & 0x10)
            return Kind::Folder;
    }
    return folderName ? Kind::Folder : Kind::File;
}

// Gives the reason an entry's kind is refused, or an empty string when there is none. Links and
// special entries are refused outright; a folder must also agree with its name and hold no data.
QString ZipArchive::kindFault(qint64 index) const {
    switch (kind(index)) {
    case Kind::Link:
        return QStringLiteral("это символьная ссылка");
    case Kind::Other:
        return QStringLiteral("это не файл, а устройство, канал или метка тома");
    case Kind::Folder:
        // Such an entry was called a folder by its attributes alone, since its name does not say
        // so.
        if (!name(index).endsWith(u'/'))
            return QStringLiteral("это папка, но ее имя не кончается знаком \"/\"");
        if (recordedSize(index).value_or(0) > 0)
            return QStringLiteral("это папка, но в ней записаны данные");
        return {};
    case Kind::File:
        if (name(index).endsWith(u'/'))
            return QStringLiteral("имя кончается знаком \"/\", как у папки");
        return {};
    }
    return {};
}

QString ZipArchive::nameFault(qint64 index) const {
    // The bytes are looked at first because `name` stops at the NUL: "a.txt", NUL, ".exe" would be
    // judged as plain "a.txt".
    const QList<QByteArray>& raw = rawNames();
    if (index >= 0 && index < raw.size() && raw[index].contains('\0'))
        return QStringLiteral("в нем есть нулевой знак (\\x00)");
    // One final "/" marks a folder and is taken off, as ZipWriter::nameFault would see an empty
    // path part after it. "docs/" is judged as "docs", while "docs//" becomes "docs/" and is still
    // refused.
    QString entry = name(index);
    if (entry.endsWith(u'/'))
        entry.chop(1);
    return ZipWriter::nameFault(entry);
}

bool ZipArchive::isSafeName(const QString& name) {
    // Refuses names that start from a root or a drive: "/a", "\a", "C:a". The colon counts only as
    // the second character.
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() > 1 && name.at(1) == u':'))
        return false;
    QString path = name;
    path.replace(u'\\', u'/');
    // Only a whole part equal to ".." is refused, with either slash as the separator: "a\..\b"
    // fails, "a..b" passes.
    return !path.split(u'/').contains(QStringLiteral(".."));
}

bool ZipArchive::isSafe(const QString& name) const {
    const qint64 index = indexOf(name);
    return index >= 0 && isSafeName(name) && kind(index) == Kind::File;
}

// Unpacks one entry in pieces and reports the outcome as a fault code, leaving the wording to the
// caller. With `keep` false the entry is read and checked to the end but its bytes are not
// gathered, so only the counts and the fault come back.
ZipArchive::Inflated ZipArchive::inflate(qint64 index, quint64 limit, bool keep) const {
    using Fault = Inflated::Fault;
    Inflated result;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || index >= count() || zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        result.fault = Fault::Damaged;
        return result;
    }
    // With no recorded size this is 0, and the first byte unpacked then ends in
    // LargerThanRecorded.
    result.recorded = (stat.valid & ZIP_STAT_SIZE) ? quint64(stat.size) : 0;
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        result.fault = Fault::Encrypted;
        return result;
    }
    // An entry that admits to being too large is refused before anything is unpacked. It also
    // bounds the reservation below, which trusts `recorded`.
    if (result.recorded > limit) {
        result.fault = Fault::TooLarge;
        return result;
    }
    zip_file_t* file = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(m_archive));
        result.fault = code == ZIP_ER_COMPNOTSUPP                                                         ? Fault::Unsupported
                       : code == ZIP_ER_NOPASSWD || code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_WRONGPASSWD ? Fault::Encrypted
                                                                                                          : Fault::Damaged;
        return result;
    }
    if (keep)
        result.data.reserve(static_cast<qsizetype>(result.recorded));
    char buffer[65536];
    while (true) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            result.fault = zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC ? Fault::Crc : Fault::Damaged;
            break;
        }
        if (got == 0)
            break;
        result.inflated += quint64(got);
        // Neither the limit nor the directory's size is passed, whatever the directory says.
        if (result.inflated > limit) {
            // This test comes before the one on the recorded size, so passing both counts as
            // TooLarge. With 100 recorded and a limit of 1000, a first piece of 5000 bytes gives
            // TooLarge, one of 500 LargerThanRecorded. Both run before the piece is appended.
            result.fault = Fault::TooLarge;
            break;
        }
        if (result.inflated > result.recorded) {
            result.fault = Fault::LargerThanRecorded;
            break;
        }
        if (keep)
            result.data.append(buffer, static_cast<qsizetype>(got));
    }
    // Closing can report an error of its own, which counts only when reading found none, so the
    // first cause is kept. The file is closed here for the early exits from the loop as well.
    const int closed = zip_fclose(file);
    if (result.fault == Fault::None && closed != 0)
        result.fault = closed == ZIP_ER_CRC ? Fault::Crc : Fault::Damaged;
    if (result.fault == Fault::None && result.inflated < result.recorded)
        result.fault = Fault::SmallerThanRecorded;
    // A caller never gets part of an entry: data gathered before the fault is dropped, though the
    // counts stay.
    if (result.fault != Fault::None)
        result.data.clear();
    return result;
}

std::optional<QByteArray> ZipArchive::read(const QString& name, qint64 limit, QString* error) const {
    using Fault = Inflated::Fault;
    const qint64 index = indexOf(name);
    if (index < 0) {
        setError(error, QStringLiteral("В файле \"%1\" нет части \"%2\".").arg(fileText(m_path), name));
        return std::nullopt;
    }
    if (!isSafe(name)) {
        setError(error, QStringLiteral("Часть \"%1\" файла \"%2\" не будет прочитана: ссылка или недопустимое имя.")
                            .arg(name, fileText(m_path)));
        return std::nullopt;
    }
    // A negative limit is taken as 0, which lets only empty entries through; cast as it is, it
    // would become an enormous limit.
    Inflated inflated = inflate(index, quint64(std::max<qint64>(limit, 0)), true);
    if (inflated.fault == Fault::None)
        return std::move(inflated.data);
    if (inflated.fault == Fault::TooLarge)
        setError(error, QStringLiteral("Часть \"%1\" файла \"%2\" слишком велика (более %3 МБ) и не будет прочитана.")
                            .arg(name, fileText(m_path))
                            .arg(limit / (1024 * 1024)));
    else
        setError(error, QStringLiteral("Часть \"%1\" файла \"%2\" повреждена или зашифрована.").arg(name, fileText(m_path)));
    return std::nullopt;
}

namespace {

// A character no name shows: C0 and C1 controls, DEL, the line and paragraph separators.
bool управляющийЗнак(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

// A character that turns the direction of writing: the marks, embeddings, overrides and
// isolates of Unicode's bidirectional algorithm. "\u202Efdp.exe" reads "exe.pdf".
bool знакНаправления(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString кодЗнака(QChar c) {
    return c.unicode() <= 0xFF ? QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper()
                               : QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
}

}  // namespace

// For display only: the result may differ from the entry's name and cannot be used to look it up.
// The calls for the two ends stop only if НаибольшееИмяЗаписи is at least 100, since the first end
// is 100 characters long.
QString ZipWriter::shownName(const QString& name) {
    // A name too long to read whole shows its two ends.
    if (name.size() > НаибольшееИмяЗаписи)
        return shownName(name.left(100)) + QStringLiteral("…") + shownName(name.right(40));
    QString shown;
    for (const QChar c : name) {
        if (управляющийЗнак(c) || знакНаправления(c))
            shown += кодЗнака(c);
        else
            shown += c;
    }
    return shown;
}

// Gives the first fault found as a phrase to be set into a longer message, or an empty string when
// the name passes. A name ending in "/" fails on its empty last part, so a folder's name must come
// without the slash.
QString ZipWriter::nameFault(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("имя пустое");
    if (name.size() > НаибольшееИмяЗаписи)
        return QStringLiteral("имя длиннее %1 знаков (%2)").arg(НаибольшееИмяЗаписи).arg(name.size());
    // Tested before the split into parts, where the leading slash would be reported as an empty
    // part instead.
    if (name.startsWith(u'/'))
        return QStringLiteral("это абсолютный путь");
    for (const QChar c : name) {
        if (управляющийЗнак(c))
            return QStringLiteral("в нем есть управляющий знак");
        if (знакНаправления(c))
            return QStringLiteral("в нем есть знак, меняющий направление письма (%1)").arg(кодЗнака(c));
        if (QStringView(u"\\:<>\"|?*").contains(c))
            return QStringLiteral("в нем есть знак \"%1\"").arg(c);
    }
    // Built once, on the first call, in lower case to match the lowered name it is compared with.
    static const QStringList devices = [] {
        QStringList names{"con", "prn", "aux", "nul", "conin$", "conout$"};
        // The reserved port names take the digits 0 to 9 and the superscript 1 to 3.
        for (const QString digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "¹", "²", "³"})
            names << QStringLiteral("com") + digit << QStringLiteral("lpt") + digit;
        return names;
    }();
    for (const QStringView part : QStringView(name).split(u'/')) {
        // Has to come before the tests of the first and last characters, which need a part that is
        // not empty.
        if (part.isEmpty())
            return QStringLiteral("в нем есть пустая часть пути (\"//\")");
        if (part == u"." || part == u"..")
            return QStringLiteral("в нем есть часть пути \"%1\"").arg(part);
        // A blank at either end of a name is lost or kept as the unpacker pleases (Windows drops
        // a trailing one), and a name shown with it reads as the name without.
        if (part.front().isSpace())
            return QStringLiteral("часть \"%1\" начинается с пробела").arg(part);
        if (part.endsWith(u'.') || part.back().isSpace())
            return QStringLiteral("часть \"%1\" оканчивается точкой или пробелом").arg(part);
        // Only the text before the first dot matters, without blanks and case: "NUL.tar.gz" gives
        // "nul" and "con .txt" gives "con", and both are refused. "console.txt" gives "console"
        // and passes.
        const QString device = part.toString().section(u'.', 0, 0).trimmed().toLower();
        if (devices.contains(device))
            return QStringLiteral("\"%1\" - имя устройства в Windows").arg(part);
    }
    return {};
}

QString ZipWriter::fileNameFault(const QString& path, const QString& name) {
    const QString fault = nameFault(name);
    if (fault.isEmpty())
        return {};
    // Both names go through `shownName`, since the fault may be the very character that would
    // upset the message.
    return QStringLiteral("Файл \"%1\" не может войти в архив под именем \"%2\": %3.")
        .arg(shownName(path), shownName(name), fault);
}

// Only gathers the entry; the name is not judged here, so callers ask `nameFault` or
// `fileNameFault` themselves. `stored` keeps the data from being deflated without a trial.
void ZipWriter::add(const QString& name, const QByteArray& data, bool stored) {
    m_entries.append({name, data, stored});
}

namespace {

// The archive's file not written: the folder's refusal when it is seen, then libzip's words.
QString отказЗаписи(const QString& path, const QString& libzip) {
    const QString what = QStringLiteral("Не удается записать файл \"%1\"").arg(QDir::toNativeSeparators(path));
    const QString folder = ОтказПапки(path);
    return СПодробностями(folder.isEmpty() ? what : what + QStringLiteral(": ") + folder, libzip);
}

}  // namespace

// Uses up `archive` whichever way it ends: closed on success, discarded on failure. The caller
// must not touch the handle afterwards. An empty `path` means the archive goes to memory, which
// changes the wording of a failure.
bool ZipWriter::fill(zip* archive, QString* error, const QString& path, QString* подробности) const {
    const QString failed = QStringLiteral("Не удается собрать архив ZIP");
    // The entries to deflate are deflated on several threads while the archive is written;
    // libzip stores the others itself.
    ParallelDeflate deflating(m_level, m_deflater);
    // For each entry the number of its deflating job, or -1 when it is stored. The second loop
    // chooses the source and the method by it.
    QList<int> deflated(m_entries.size(), -1);
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].stored && !incompressible(m_entries[i].data))
            deflated[i] = deflating.add(m_entries[i].data);
    // Called once all the jobs are added. The entries themselves are added below in the order of
    // `m_entries`, whichever job finishes first.
    deflating.start();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        // A stored entry's source borrows the bytes in `m_entries`, and libzip reads them only on
        // closing, so the entries must stay unchanged until then.
        zip_source_t* source = deflated[i] >= 0 ? deflating.source(archive, deflated[i])
                                                : zip_source_buffer(archive, entry.data.constData(),
                                                                    static_cast<zip_uint64_t>(entry.data.size()), 0);
        // The overwrite flag makes a later entry replace an earlier one of the same name instead
        // of failing.
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                   : -1;
        if (index < 0) {
            // A source the archive did not accept is still owned here. Once accepted it goes with
            // the archive, and freeing it again would be a double release.
            if (source)
                zip_source_free(source);
            setError(error, СПодробностями(failed, QString::fromUtf8(zip_strerror(archive))));
            zip_discard(archive);
            return false;
        }
        // A deflated entry keeps the default method: libzip takes the source's deflated bytes
        // as they are.
        if (deflated[i] < 0)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The archive is written on closing, into a temporary file beside `path`: a refusal then is
    // the folder's.
    if (zip_close(archive) != 0) {
        // Copied before the discard, because the text belongs to the archive. A failed close
        // leaves the archive open, hence the discard below.
        const QString libzip = QString::fromUtf8(zip_strerror(archive));
        setError(подробности, libzip);
        setError(error, path.isEmpty() ? СПодробностями(failed, libzip) : отказЗаписи(path, libzip));
        zip_discard(archive);
        return false;
    }
    return true;
}

std::optional<QByteArray> ZipWriter::bytes(QString* error) const {
    const QString failed = QStringLiteral("Не удается собрать архив ZIP");
    zip_error_t zipError;
    zip_error_init(&zipError);
    // Starts with no data; libzip's writing makes the buffer grow.
    SourceGuard target{zip_source_buffer_create(nullptr, 0, 0, &zipError)};
    if (!target.source) {
        setError(error, СПодробностями(failed, QString::fromUtf8(zip_error_strerror(&zipError))));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    // The archive writes into the buffer source; keeping it lets its bytes be read afterwards.
    zip_source_keep(target.source);
    // The archive takes one reference to the source and gives it up on closing, while the guard
    // frees the other when this method returns.
    zip_t* archive = zip_open_from_source(target.source, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        setError(error, СПодробностями(failed, QString::fromUtf8(zip_error_strerror(&zipError))));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    if (!fill(archive, error))
        return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // By now `fill` has closed the archive, so the size is that of the finished bytes. The source
    // must be opened again before it can be read.
    if (zip_source_stat(target.source, &stat) != 0 || zip_source_open(target.source) != 0) {
        setError(error, failed + QStringLiteral(": буфер недоступен."));
        return std::nullopt;
    }
    // Left uninitialized because the read fills it; the count checked below makes sure that no
    // unfilled part is returned.
    QByteArray result(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t got = zip_source_read(target.source, result.data(), stat.size);
    zip_source_close(target.source);
    if (got != static_cast<zip_int64_t>(stat.size)) {
        setError(error, failed + QStringLiteral(": буфер прочитан не полностью."));
        return std::nullopt;
    }
    return result;
}

// `error` gets the full message for the user and `подробности` libzip's words alone.
bool ZipWriter::write(const QString& path, QString* error, QString* подробности) const {
    // libzip writes the archive into a temporary file beside `path` and renames it over the
    // old one when it is complete, so a failed write leaves the previous file whole.
    if (QFileInfo(path).isDir() || !QFileInfo(QFileInfo(path).path()).isDir()) {
        setError(error, QStringLiteral("Не удается записать файл \"%1\": нет такой папки.").arg(path));
        return false;
    }
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        // zip_open reports only a number; an error object made from it supplies the text, which
        // must be copied before zip_error_fini.
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        setError(подробности, QString::fromUtf8(zip_error_strerror(&zipError)));
        setError(error, отказЗаписи(path, QString::fromUtf8(zip_error_strerror(&zipError))));
        zip_error_fini(&zipError);
        return false;
    }
    if (m_entries.isEmpty()) {
        // libzip writes no file for an archive without entries: the empty archive by hand.
        zip_discard(archive);
        const std::optional<QByteArray> data = bytes(error);
        // When `bytes` fails, its message is already in `error`. Otherwise the write is atomic as
        // on the usual way, so the previous file stays until the new one is complete.
        return data && TextFile::writeBytes(path, *data, error);
    }
    return fill(archive, error, path, подробности);
}
