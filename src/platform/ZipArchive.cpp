#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (data.size() < 64 * 1024)
        return false;
    const QByteArray sample = data.left(sampleSize);
    // qCompress puts the length in four bytes before zlib's stream.
    const qsizetype deflated = qCompress(sample, 1).size() - 4;
    return deflated > sample.size() * 98 / 100;
}

}  // namespace

ZipArchive::ZipArchive(zip* archive, const QString& path) : m_archive(archive), m_path(path) {}

ZipArchive::~ZipArchive() {
    if (m_archive)
        zip_discard(m_archive);
}

std::unique_ptr<ZipArchive> ZipArchive::open(const QString& path, QString* error) {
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

QStringList ZipArchive::entries() const {
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    return names;
}

qint64 ZipArchive::indexOf(const QString& name) const {
    return zip_name_locate(m_archive, name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
}

bool ZipArchive::contains(const QString& name) const { return indexOf(name) >= 0; }

qint64 ZipArchive::size(const QString& name) const {
    const qint64 index = indexOf(name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        return -1;
    return static_cast<qint64>(stat.size);
}

bool ZipArchive::isStored(const QString& name) const {
    const qint64 index = indexOf(name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    return index >= 0 && zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
           (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
}

bool ZipArchive::isSafeName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() > 1 && name.at(1) == u':'))
        return false;
    QString path = name;
    path.replace(u'\\', u'/');
    return !path.split(u'/').contains(QStringLiteral(".."));
}

bool ZipArchive::isSafe(const QString& name) const {
    const qint64 index = indexOf(name);
    if (index < 0 || !isSafeName(name))
        return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(m_archive, static_cast<zip_uint64_t>(index), 0, &system, &attributes) != 0)
        return false;
    // A Unix entry keeps its file kind in the high half: a symbolic link is 0120000.
    constexpr zip_uint32_t kindMask = 0170000, link = 0120000;
    return system != ZIP_OPSYS_UNIX || ((attributes >> 16) & kindMask) != link;
}

std::optional<QByteArray> ZipArchive::read(const QString& name, qint64 limit, QString* error) const {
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
    const QString tooLarge =
        QStringLiteral("Часть \"%1\" файла \"%2\" слишком велика (более %3 МБ) и не будет прочитана.")
            .arg(name, fileText(m_path))
            .arg(limit / (1024 * 1024));
    const qint64 declared = size(name);
    if (declared > limit) {
        setError(error, tooLarge);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    const QString damaged = QStringLiteral("Часть \"%1\" файла \"%2\" повреждена или зашифрована.").arg(name, fileText(m_path));
    if (!file) {
        setError(error, damaged);
        return std::nullopt;
    }
    QByteArray data;
    data.reserve(static_cast<qsizetype>(std::max<qint64>(declared, 0)));
    char buffer[65536];
    while (true) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            zip_fclose(file);
            setError(error, damaged);
            return std::nullopt;
        }
        if (got == 0)
            break;
        // The directory may understate the size: the limit holds for what actually comes out.
        if (data.size() + got > limit) {
            zip_fclose(file);
            setError(error, tooLarge);
            return std::nullopt;
        }
        data.append(buffer, static_cast<qsizetype>(got));
    }
    if (zip_fclose(file) != 0) {
        setError(error, damaged);
        return std::nullopt;
    }
    return data;
}

QString ZipWriter::shownName(const QString& name) {
    QString shown;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else
            shown += c;
    }
    return shown;
}

QString ZipWriter::nameFault(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("имя пустое");
    if (name.startsWith(u'/'))
        return QStringLiteral("это абсолютный путь");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("в нем есть управляющий знак");
        if (QStringView(u"\\:<>\"|?*").contains(c))
            return QStringLiteral("в нем есть знак \"%1\"").arg(c);
    }
    static const QStringList devices = [] {
        QStringList names{"con", "prn", "aux", "nul", "conin$", "conout$"};
        // The reserved port names take the digits 0 to 9 and the superscript 1 to 3.
        for (const QString digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "¹", "²", "³"})
            names << QStringLiteral("com") + digit << QStringLiteral("lpt") + digit;
        return names;
    }();
    for (const QStringView part : QStringView(name).split(u'/')) {
        if (part.isEmpty())
            return QStringLiteral("в нем есть пустая часть пути (\"//\")");
        if (part == u"." || part == u"..")
            return QStringLiteral("в нем есть часть пути \"%1\"").arg(part);
        if (part.endsWith(u'.') || part.endsWith(u' '))
            return QStringLiteral("часть \"%1\" оканчивается точкой или пробелом").arg(part);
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
    return QStringLiteral("Файл \"%1\" не может войти в архив под именем \"%2\": %3.")
        .arg(shownName(path), shownName(name), fault);
}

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

bool ZipWriter::fill(zip* archive, QString* error, const QString& path, QString* подробности) const {
    const QString failed = QStringLiteral("Не удается собрать архив ZIP");
    // The entries to deflate are deflated on several threads while the archive is written;
    // libzip stores the others itself.
    ParallelDeflate deflating(m_level, m_deflater);
    QList<int> deflated(m_entries.size(), -1);
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].stored && !incompressible(m_entries[i].data))
            deflated[i] = deflating.add(m_entries[i].data);
    deflating.start();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        zip_source_t* source = deflated[i] >= 0 ? deflating.source(archive, deflated[i])
                                                : zip_source_buffer(archive, entry.data.constData(),
                                                                    static_cast<zip_uint64_t>(entry.data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                   : -1;
        if (index < 0) {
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
    SourceGuard target{zip_source_buffer_create(nullptr, 0, 0, &zipError)};
    if (!target.source) {
        setError(error, СПодробностями(failed, QString::fromUtf8(zip_error_strerror(&zipError))));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    // The archive writes into the buffer source; keeping it lets its bytes be read afterwards.
    zip_source_keep(target.source);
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
    if (zip_source_stat(target.source, &stat) != 0 || zip_source_open(target.source) != 0) {
        setError(error, failed + QStringLiteral(": буфер недоступен."));
        return std::nullopt;
    }
    QByteArray result(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t got = zip_source_read(target.source, result.data(), stat.size);
    zip_source_close(target.source);
    if (got != static_cast<zip_int64_t>(stat.size)) {
        setError(error, failed + QStringLiteral(": буфер прочитан не полностью."));
        return std::nullopt;
    }
    return result;
}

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
        return data && TextFile::writeBytes(path, *data, error);
    }
    return fill(archive, error, path, подробности);
}
