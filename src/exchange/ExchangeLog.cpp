#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include <unistd.h>

#include "exchange/ExchangeLog.h"

#include "app/Globals.h"
#include "platform/FileChooser.h"
#include "platform/GostCrypto.h"
#include "platform/LargeBuffers.h"
#include "platform/Prompter.h"
#include "platform/SecretInput.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

namespace {

// The seal's key of this installation; made and stored at the first save. Nothing when the
// store cannot give it (a store that cannot be read never gets a new key over the old one).
std::optional<QByteArray> ключЖурнала(bool создать, QString* error) {
    ХранилищеСекретов& store = хранилищеСекретов();
    const std::optional<QString> stored = store.прочитать(КлючСекретаЖурнала);
    if (stored) {
        const QByteArray key = QByteArray::fromBase64(stored->toLatin1());
        if (key.size() == 32)
            return key;
    }
    if (!создать)
        return std::nullopt;
    if (stored || !store.ошибкаЧтения().isEmpty()) {
        if (error)
            *error = stored ? QStringLiteral("ключ журнала в хранилище паролей поврежден") : store.ошибкаЧтения();
        return std::nullopt;
    }
    const QByteArray key = Криптография::случайныйКлюч();
    if (key.size() != 32 || !store.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), error))
        return std::nullopt;
    return key;
}

bool имеетКорень(const pugi::xml_document& документ) {
    return QString::fromUtf8(документ.document_element().name()) == u"root";
}

// Leading whole number of a text ("12abc" → 12); 0 when none.
int ведущееЧисло(const char* text) {
    int value = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > 1000000)
            break;
    }
    return value;
}

void сделатьЛичным(const QString& path) { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }

bool записатьЛично(const QString& path, const QByteArray& bytes, QString* error) {
    if (!TextFile::writeBytes(path, bytes, error))
        return false;
    сделатьЛичным(path);
    return true;
}

// A free dated name beside the log for a file that is moved aside: "_поврежден_" for a file
// that opens to no log, "_без_ключа_" for one that does not open under the key in store,
// "_заменен_" for a log another one took the place of.
QString имяВСторону(const QString& path = ПутьЖурналаОбмена(), const QString& kind = QStringLiteral("_поврежден_")) {
    const QString base = path.chopped(4) + kind +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name = base + QStringLiteral(".log");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral(" (%1).log").arg(n);
    return name;
}

// The file becomes its copy under another name without passing through memory: a second
// name of the same file, given atomically. Only for the log, which is always written as a new
// file renamed over the old one and never changed where it lies, so the copy keeps the previous
// bytes. False where the folder has no such names (or the log is a link): then it is copied.
bool назватьКопией(const QString& path, const QString& copy) {
    if (QFileInfo(path).isSymLink())
        return false;
    const QByteArray temporary = QFile::encodeName(copy + QStringLiteral(".new"));
    ::unlink(temporary.constData());
    if (::link(QFile::encodeName(path).constData(), temporary.constData()) != 0)
        return false;
    if (::rename(temporary.constData(), QFile::encodeName(copy).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    сделатьЛичным(copy);
    return true;
}

}  // namespace

namespace {

const QByteArray МеткаКопииКлюча = QByteArrayLiteral("TESSERA-EXCHLOG-KEY-1\n");
constexpr int ДлинаСоли = 16;
constexpr int ПовторыКопииКлюча = 200000;

// The plain text of sealed log bytes under a key; nothing when they do not open.
std::optional<QByteArray> вскрытьЖурнал(const QByteArray& bytes, const QByteArray& key) {
    return key.size() == 32 ? Криптография::вскрыть(bytes, key) : std::nullopt;
}

std::optional<QByteArray> прочитатьФайл(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
}

// The text opens to a log ("root" its element).
bool этоЖурнал(const QByteArray& text) {
    pugi::xml_document doc;
    return !QByteArrayView(text).trimmed().isEmpty() && doc.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default,
                                                         pugi::encoding_utf8) &&
           QString::fromUtf8(doc.document_element().name()) == u"root";
}

}  // namespace

QByteArray ЗапечататьКопиюКлюча(const QByteArray& ключ, const QString& пароль) {
    const QByteArray salt = Криптография::случайныйКлюч().left(ДлинаСоли);
    const QByteArray wrap = Криптография::ключИзПароля(пароль, salt, ПовторыКопииКлюча);
    const QByteArray sealed = wrap.isEmpty() || ключ.size() != 32 ? QByteArray() : Криптография::запечатать(ключ, wrap);
    if (sealed.isEmpty() || salt.size() != ДлинаСоли)
        return {};
    return МеткаКопииКлюча + salt + sealed;
}

bool ЭтоКопияКлюча(const QByteArray& bytes) {
    return bytes.startsWith(МеткаКопииКлюча) && bytes.size() > МеткаКопииКлюча.size() + ДлинаСоли;
}

std::optional<QByteArray> ВскрытьКопиюКлюча(const QByteArray& копия, const QString& пароль) {
    if (!ЭтоКопияКлюча(копия))
        return std::nullopt;
    const QByteArray salt = копия.mid(МеткаКопииКлюча.size(), ДлинаСоли);
    const QByteArray wrap = Криптография::ключИзПароля(пароль, salt, ПовторыКопииКлюча);
    std::optional<QByteArray> key = wrap.isEmpty() ? std::nullopt
                                                   : Криптография::вскрыть(копия.mid(МеткаКопииКлюча.size() + ДлинаСоли), wrap);
    if (!key || key->size() != 32)
        return std::nullopt;
    return key;
}

QString ОтпечатокКлючаЖурнала(const QByteArray& ключ) {
    return QString::fromLatin1(QCryptographicHash::hash(ключ, QCryptographicHash::Sha256).toHex().left(16));
}

QString ПутьЖурналаОбмена() { return ПапкаПрограммы() + QStringLiteral("/exch.log"); }
QString ПутьКопииЖурналаОбмена() { return ПапкаПрограммы() + QStringLiteral("/exch_bak.log"); }

QString РасшифроватьСтрокуЖурнала(const QByteArray& зашифровано) {
    if (зашифровано.isEmpty())
        return {};
    const std::optional<QByteArray> key = ключЖурнала(false, nullptr);
    const std::optional<QByteArray> plain = key ? Криптография::вскрыть(зашифровано, *key) : std::nullopt;
    return plain ? QString::fromUtf8(*plain) : QStringLiteral("N");
}

ЖурналОбмена& ЖурналОбмена::общий() {
    static ЖурналОбмена журнал;
    return журнал;
}

void ЖурналОбмена::сбросить() {
    m_документ.reset();
    m_файлЧитается = false;
    m_копияЧужая = false;
    m_отпечатокКлюча.clear();
    m_причинаОтказа.clear();
    m_отказПоказан = false;
    m_отклоненные.clear();
    m_имяПрежней.clear();
    m_прежняяНеОткрылась = false;
    запомнитьЗаписанное({}, -1);
}

namespace {

// The document's text goes straight into one byte array, grown where it ends (no stream, no
// copies of the whole text).
class ЗаписьВМассив final : public pugi::xml_writer {
public:
    explicit ЗаписьВМассив(QByteArray& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), qsizetype(size)); }

private:
    QByteArray& m_out;
};

// The document's text fed to a hash as it is made.
class ЗаписьВХеш final : public pugi::xml_writer {
public:
    explicit ЗаписьВХеш(ХешSha256& hash) : m_hash(hash) {}
    void write(const void* data, size_t size) override { m_hash.добавить(static_cast<const char*>(data), size); }

private:
    ХешSha256& m_hash;
};

// The log's text as it is stored: its declaration, then the document without spaces.
void записатьТекст(const pugi::xml_document& документ, pugi::xml_writer& writer) {
    static constexpr char declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    writer.write(declaration, sizeof declaration - 1);
    документ.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

// The whole file in one buffer of its size, asked onto huge pages: a large log is fresh memory
// in a new session. Nothing when it cannot be read.
std::optional<QByteArray> прочитатьЦеликом(QFile& file) {
    const qint64 size = file.size();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    ПредпочестьБольшиеСтраницы(bytes.data(), size_t(size));
    const qint64 read = size > 0 ? file.read(bytes.data(), size) : 0;
    if (read < 0)
        return std::nullopt;
    bytes.truncate(qsizetype(read));
    // What the file gained since its size was taken.
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    bytes += rest;
    return bytes;
}

}  // namespace

QByteArray ЖурналОбмена::текст() const {
    if (!m_документ)
        return {};
    // Room for the whole text, and for the seal made around it where it lies.
    m_длинаТекста = std::max(m_длинаТекста, m_документ->текст.size());
    QByteArray text;
    text.reserve(m_длинаТекста + m_длинаТекста / 16 + 4096);
    ПредпочестьБольшиеСтраницы(text.data(), size_t(text.capacity()));
    ЗаписьВМассив writer(text);
    записатьТекст(m_документ->документ, writer);
    m_длинаТекста = text.size();
    return text;
}

QByteArray ЖурналОбмена::хешТекста() const {
    if (!m_документ)
        return {};
    ХешSha256 hash;
    ЗаписьВХеш writer(hash);
    записатьТекст(m_документ->документ, writer);
    return hash.итог();
}

ЖурналОбмена::Итог ЖурналОбмена::открыть(QByteArray bytes, std::unique_ptr<Разобранный>& документ, QString* отпечаток) {
    if (bytes.isEmpty()) {
        документ = std::make_unique<Разобранный>();
        документ->документ.load_string(ПустойЖурналОбмена.toUtf8().constData());
        return Итог::Пустой;
    }
    // Opened where the bytes lie: a large log is held once, not as its sealed bytes, its text
    // and the parser's copy of it.
    const std::optional<QByteArray> key = ключЖурнала(false, nullptr);
    if (!key || !Криптография::вскрытьНаМесте(bytes, *key) || bytes == "N")
        return Итог::НеОткрыт;
    if (отпечаток)
        *отпечаток = ОтпечатокКлючаЖурнала(*key);
    // Well-formed UTF-8 is parsed as it came out of the seal; anything else as it reads as text
    // (its broken sequences made replacement characters), as the log was always read.
    if (!QByteArrayView(bytes).isValidUtf8())
        bytes = QString::fromUtf8(bytes).toUtf8();
    if (QByteArrayView(bytes).trimmed().isEmpty())
        return Итог::Поврежден;
    auto doc = std::make_unique<Разобранный>();
    doc->текст = std::move(bytes);
    if (!doc->документ.load_buffer_inplace(doc->текст.data(), size_t(doc->текст.size()), pugi::parse_default,
                                          pugi::encoding_utf8) ||
        !имеетКорень(doc->документ))
        return Итог::Поврежден;
    документ = std::move(doc);
    return Итог::Открыт;
}

void ЖурналОбмена::сообщитьОтказ(const QString& text) {
    m_причинаОтказа = text.section(QStringLiteral("\r\n"), 0, 0);
    if (!m_отказПоказан) {
        m_отказПоказан = true;
        prompter().message(text, MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    // Once is enough: every check of the log (each window, each button) would show it again.
    statusSink().showStatus(text.section(QStringLiteral("\r\n"), 0, 0));
}

QString ЖурналОбмена::причинаНеОткрыт() {
    ХранилищеСекретов& store = хранилищеСекретов();
    const std::optional<QString> stored = store.прочитать(КлючСекретаЖурнала);
    if (!stored) {
        const QString why = store.ошибкаЧтения();
        return why.isEmpty() ? ЖурналБезКлюча : ЖурналКлючНеПрочитан.arg(why);
    }
    return ЖурналНеОткрыт;
}

void ЖурналОбмена::ЗагрузитьЖурналОбмена() {
    if (m_загружается)
        return;
    m_загружается = true;
    struct Конец {
        bool& флаг;
        ~Конец() { флаг = false; }
    } конец{m_загружается};
    m_причинаОтказа.clear();
    m_отказИзЗаКлюча = false;
    m_имяПрежней.clear();
    m_прежняяНеОткрылась = false;
    const QString path = ПутьЖурналаОбмена();
    QByteArray bytes;
    if (QFileInfo(path).exists()) {
        QFile file(path);
        std::optional<QByteArray> read = file.open(QIODevice::ReadOnly) ? прочитатьЦеликом(file) : std::nullopt;
        if (!read) {
            // A file that cannot be read is never taken for an empty log (saved over it).
            сообщитьОтказ(ЖурналНеПрочитан.arg(QDir::toNativeSeparators(path), file.errorString()));
            return;
        }
        bytes = std::move(*read);
    }
    const qsizetype size = bytes.size();
    if (size == 0 && предложитьКопию(QFileInfo::exists(path)))
        return;
    std::unique_ptr<Разобранный> документ;
    QString отпечаток;
    switch (открыть(std::move(bytes), документ, &отпечаток)) {
    case Итог::Пустой:
    case Итог::Открыт:
        m_документ = std::move(документ);
        m_файлЧитается = size > 0;
        m_отпечатокКлюча = отпечаток;
        // A new log: whatever backup lies beside it is an earlier log's, never to be rotated over.
        m_копияЧужая = size == 0 && QFileInfo::exists(ПутьКопииЖурналаОбмена());
        if (!m_копияЧужая)
            m_прежняяНеОткрылась = false;
        m_отказПоказан = false;
        запомнитьЗаписанное(size > 0 ? хешТекста() : QByteArray(), size);
        return;
    case Итог::НеОткрыт: {
        // A log set aside earlier that opens under the key in store is offered in its place.
        if (const std::optional<QByteArray> key = ключЖурнала(false, nullptr);
            key && ВернутьОтложенныеЖурналы(*key, false) && m_документ)
            return;
        const QString причина = причинаНеОткрыт();
        // Known before the message: a window that shows the log's state while the message is up
        // names the cause.
        m_отказИзЗаКлюча = причина != ЖурналНеОткрыт;
        сообщитьОтказ(причина);
        return;
    }
    case Итог::Поврежден:
        сообщитьОтказ(ЖурналПоврежден);
        return;
    }
}

bool ЖурналОбмена::предложитьКопию(bool файлЕсть) {
    const QString backupPath = ПутьКопииЖурналаОбмена();
    const std::optional<QByteArray> backup = QFileInfo(backupPath).size() > 0 ? прочитатьФайл(backupPath) : std::nullopt;
    std::unique_ptr<Разобранный> копия;
    QString отпечаток;
    // The name the backup goes aside under when a new log begins beside it (told beforehand).
    m_имяПрежней = QFileInfo::exists(backupPath) ? имяВСторону(backupPath, QStringLiteral("_прежний_")) : QString();
    if (!backup || backup->isEmpty() || открыть(*backup, копия, &отпечаток) != Итог::Открыт) {
        m_прежняяНеОткрылась = backup && !backup->isEmpty();
        return false;
    }
    const QString when = QFileInfo(backupPath).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const QString question =
        (файлЕсть ? QStringLiteral("Журнал обмена пуст; есть его предыдущая копия от %1. Восстановить?")
                  : QStringLiteral("Журнал обмена не найден; есть его предыдущая копия от %1. Восстановить?"))
            .arg(when) +
        QStringLiteral("\r\nПри ответе \"Нет\" будет начат новый журнал обмена, а эта копия сохранена под именем "
                       "\"%1\": ее можно будет вернуть командой \"Настройки\" - \"Восстановить лог\".")
            .arg(QFileInfo(m_имяПрежней).fileName());
    if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return false;
    QString error;
    if (!записатьЛично(ПутьЖурналаОбмена(), *backup, &error)) {
        // Nothing is begun over it: the copy stays where it is, and the next check asks again.
        сообщитьОтказ(QStringLiteral("Журнал обмена не восстановлен из предыдущей копии: %1").arg(error));
        return true;
    }
    m_документ = std::move(копия);
    m_файлЧитается = true;
    m_копияЧужая = false;
    m_отпечатокКлюча = отпечаток;
    m_отказПоказан = false;
    запомнитьЗаписанное(хешТекста(), backup->size());
    statusSink().showStatus(QStringLiteral("Журнал обмена восстановлен из предыдущей копии от %1.").arg(when));
    return true;
}

bool ЖурналОбмена::нужнаКопияКлюча() const {
    if (!m_документ || m_отпечатокКлюча.isEmpty() || !m_документ->документ.child("root").child("vmrfiles"))
        return false;
    return SettingsStore::value(QStringLiteral("Settings"), КлючКопииКлючаЖурнала) != m_отпечатокКлюча;
}

bool ЖурналОбмена::ЖурналОбменаЗагружен(bool) {
    // A check that comes while the log is being loaded (a question or the secret store waiting
    // in an event loop) finds it not there yet, and loads nothing itself.
    if (m_загружается)
        return false;
    if (m_документ && !имеетКорень(m_документ->документ) && !m_сохраняется)
        сбросить();
    if (!m_документ)
        ЗагрузитьЖурналОбмена();
    if (!m_документ)
        return false;
    // The upgrade saves; only a save that failed there is tried once more.
    if (!ОбновитьВерсиюЖурнала())
        СохранитьЖурналОбмена(true);
    return true;
}

bool ЖурналОбмена::ОбновитьВерсиюЖурнала() {
    if (!m_документ)
        return false;
    pugi::xml_document& документ = m_документ->документ;
    pugi::xml_node root = документ.select_node("//root").node();
    if (!root)
        return false;
    const int major = ведущееЧисло(root.attribute("major").value());
    const int minor = ведущееЧисло(root.attribute("minor").value());
    const int revision = ведущееЧисло(root.attribute("revision").value());
    const bool older = major < 6 || (major == 6 && minor < 1) || (major == 6 && minor == 1 && revision < 2);
    if (older)
        for (const pugi::xpath_node& n : документ.select_nodes("//certificates")) {
            pugi::xml_node certificates = n.node();
            (certificates.attribute("lastEventID") ? certificates.attribute("lastEventID")
                                                   : certificates.append_attribute("lastEventID"))
                .set_value("");
        }
    const НомерВерсии v = ВерсияПрограммы();
    const auto stamp = [&root](const char* name, int value) {
        pugi::xml_attribute a = root.attribute(name);
        (a ? a : root.append_attribute(name)).set_value(QByteArray::number(value).constData());
    };
    stamp("major", v.major);
    stamp("minor", v.minor);
    stamp("revision", v.revision);
    return СохранитьЖурналОбмена(true);
}

void ЖурналОбмена::сохранитьКопию() {
    const QString path = ПутьЖурналаОбмена();
    if (m_копияЧужая) {
        // The backup of an earlier log stays whole under a dated name of its own.
        m_копияЧужая = false;
        const QString backup = ПутьКопииЖурналаОбмена();
        const QString aside = !m_имяПрежней.isEmpty() && !QFileInfo::exists(m_имяПрежней)
                                  ? m_имяПрежней
                                  : имяВСторону(backup, QStringLiteral("_прежний_"));
        m_имяПрежней.clear();
        const QString when = QFileInfo(backup).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        if (QFileInfo::exists(backup) && QFile::rename(backup, aside) && m_прежняяНеОткрылась)
            m_сообщитьОПрежней = ЖурналНовыйКопияОтложена.arg(when, QFileInfo(aside).fileName());
        m_прежняяНеОткрылась = false;
    }
    if (!m_файлЧитается || !QFileInfo(path).isFile())
        return;
    if (назватьКопией(path, ПутьКопииЖурналаОбмена()))
        return;
    QString error;
    const std::optional<QByteArray> previous = TextFile::readBytes(path, &error);
    if (previous)
        записатьЛично(ПутьКопииЖурналаОбмена(), *previous, &error);
}

bool ЖурналОбмена::СохранитьЖурналОбмена(bool) {
    if (!m_документ)
        return false;
    if (m_сохраняется) {
        // Asked while a save waits (for the secret store's answer): it runs when that one ends,
        // so that no save ever writes or rotates the file inside another.
        m_сохранитьСнова = true;
        return true;
    }
    m_сохраняется = true;
    bool saved = false;
    do {
        m_сохранитьСнова = false;
        saved = сохранитьСейчас();
    } while (m_сохранитьСнова && m_документ);
    m_сохраняется = false;
    if (!m_сообщитьОПрежней.isEmpty()) {
        // Said once the file is written: the new log and the copy set aside are both on disk.
        const QString text = std::exchange(m_сообщитьОПрежней, QString());
        prompter().message(text, MessageButtons::Ok, MessageIcon::Information);
    }
    return saved;
}

bool ЖурналОбмена::сохранитьСейчас() {
    if (!m_документ)
        return false;
    // The file already holds this very text: nothing to write (every availability check saves).
    const QByteArray hash = хешТекста();
    if (m_файлЧитается && !hash.isEmpty() && hash == m_хешЗаписанного &&
        QFileInfo(ПутьЖурналаОбмена()).size() == m_размерЗаписанного)
        return true;
    QString error;
    const std::optional<QByteArray> key = ключЖурнала(true, &error);
    // The text sealed where it was made.
    QByteArray sealed = key ? текст() : QByteArray();
    if (!key || !Криптография::запечататьНаМесте(sealed, *key) || sealed.isEmpty()) {
        m_ошибкаСохранения = error.isEmpty() ? QStringLiteral("ошибка шифрования") : error;
        statusSink().showStatus(QStringLiteral("Журнал обмена не сохранен: %1").arg(m_ошибкаСохранения));
        return false;
    }
    сохранитьКопию();
    if (!записатьЛично(ПутьЖурналаОбмена(), sealed, &error)) {
        m_ошибкаСохранения = error;
        statusSink().showStatus(QStringLiteral("Журнал обмена не сохранен: %1").arg(error));
        return false;
    }
    m_ошибкаСохранения.clear();
    m_файлЧитается = true;
    m_отпечатокКлюча = ОтпечатокКлючаЖурнала(*key);
    // The text written holds what changed while the key was read (a save asked meanwhile).
    m_хешЗаписанного = m_сохранитьСнова ? хешТекста() : hash;
    m_размерЗаписанного = sealed.size();
    return true;
}

void ЖурналОбмена::запомнитьЗаписанное(const QByteArray& hash, qint64 size) {
    m_хешЗаписанного = hash;
    m_размерЗаписанного = hash.isEmpty() ? -1 : size;
}

bool ЖурналОбмена::ВосстановитьЖурналОбмена() {
    const QString path = ПутьЖурналаОбмена(), backupPath = ПутьКопииЖурналаОбмена();
    const auto прочитать = [](const QString& p) {
        QFile file(p);
        return file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
    };
    std::unique_ptr<Разобранный> копия;
    const std::optional<QByteArray> backup = прочитать(backupPath);
    const bool копияЦела = backup && !backup->isEmpty() && открыть(*backup, копия) == Итог::Открыт;
    const bool файлЕсть = QFileInfo::exists(path);
    std::unique_ptr<Разобранный> текущий;
    const std::optional<QByteArray> current = файлЕсть ? прочитать(path) : std::nullopt;
    const bool файлЦел = !файлЕсть || (current && открыть(*current, текущий) != Итог::НеОткрыт &&
                                       (current->isEmpty() || текущий));
    QString error;
    if (копияЦела) {
        const QString when = QFileInfo(backupPath).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        QString question = QStringLiteral("Восстановить журнал обмена из резервной копии от %1?").arg(when);
        if (файлЕсть)
            question += QStringLiteral("\r\nТекущий файл журнала будет сохранен под именем \"%1\".").arg(имяВСторону());
        if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
            return вернутьОтложенныйПоКлючу() || загружен();
        if (файлЕсть && !QFile::rename(path, имяВСторону())) {
            prompter().message(QStringLiteral("Журнал обмена не восстановлен: файл \"%1\" не удалось переименовать.").arg(path),
                               MessageButtons::Ok, MessageIcon::Critical);
            return загружен();
        }
        if (!записатьЛично(path, *backup, &error)) {
            prompter().message(QStringLiteral("Журнал обмена не восстановлен: %1").arg(error), MessageButtons::Ok,
                               MessageIcon::Critical);
            return загружен();
        }
        m_документ = std::move(копия);
        m_файлЧитается = true;
        prompter().message(QStringLiteral("Журнал обмена восстановлен из резервной копии."), MessageButtons::Ok,
                           MessageIcon::Information);
        return true;
    }
    // The logs set aside that open under the key in store (the backups of earlier logs among
    // them) come next.
    int offered = 0;
    if (вернутьОтложенныйПоКлючу(&offered))
        return true;
    if (файлЦел) {
        prompter().message(offered > 0 ? QStringLiteral("Журнал обмена оставлен без изменений; отложенные копии журнала "
                                                        "остаются в папке программы.")
                                       : QStringLiteral("Резервной копии журнала обмена, которую можно открыть, нет "
                                                        "(ни предыдущей, ни отложенной). Журнал обмена открывается и "
                                                        "оставлен без изменений."),
                           MessageButtons::Ok, MessageIcon::Information);
        return ЖурналОбменаЗагружен(true);
    }
    // Sealed bytes that do not open for want of a key wait for their key (the store has no key,
    // or cannot give it); bytes that do not open under a key in store, or
    // that open to no log, are damaged (a copy of another key may still open them: «Загрузить
    // ключ журнала...» offers them too).
    const bool неОткрыт = current && !current->isEmpty() && открыть(*current, текущий) == Итог::НеОткрыт;
    const QString причина = неОткрыт ? причинаНеОткрыт() : QString();
    const bool безКлюча = неОткрыт && причина != ЖурналНеОткрыт && Криптография::запечатано(*current);
    const QString aside = имяВСторону(path, безКлюча ? QStringLiteral("_без_ключа_") : QStringLiteral("_поврежден_"));
    const QString cause = неОткрыт ? причина.section(QStringLiteral("\r\n"), 0, 0)
                                   : QStringLiteral("Журнал обмена не открывается.");
    // A new log needs a key it can be saved under: a store that cannot give its key (a damaged
    // or unreadable secrets file) is dealt with first, or the log begun would live in memory only.
    if (ХранилищеСекретов& store = хранилищеСекретов(); !ключЖурнала(false, nullptr) && !store.ошибкаЧтения().isEmpty()) {
        prompter().message(ЖурналНельзяСохранить.arg(store.ошибкаЧтения()), MessageButtons::Ok, MessageIcon::Warning);
        return загружен();
    }
    const QString later = безКлюча ? QStringLiteral(" Когда копия ключа будет загружена (\"Настройки\" - \"Загрузить ключ "
                                                    "журнала...\"), он будет предложен снова.")
                                   : QString();
    if (prompter().message(cause + QStringLiteral(" Резервной копии, которую можно открыть, нет. Начать новый журнал "
                                                  "обмена?\r\nНечитаемый файл журнала будет сохранен под именем \"%1\".")
                                       .arg(aside) +
                               later,
                           MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return загружен();
    if (!QFile::rename(path, aside)) {
        prompter().message(QStringLiteral("Новый журнал обмена не начат: файл \"%1\" не удалось переименовать.").arg(path),
                           MessageButtons::Ok, MessageIcon::Critical);
        return загружен();
    }
    // The unreadable copy goes aside as well, so that the new log's copies never replace it.
    if (QFileInfo::exists(backupPath))
        QFile::rename(backupPath, имяВСторону(backupPath, безКлюча ? QStringLiteral("_без_ключа_") : QStringLiteral("_поврежден_")));
    // A key that the store holds damaged can open nothing: the new log gets a new one.
    ХранилищеСекретов& store = хранилищеСекретов();
    if (const auto stored = store.прочитать(КлючСекретаЖурнала);
        stored && QByteArray::fromBase64(stored->toLatin1()).size() != 32)
        store.сохранить(КлючСекретаЖурнала, QString(), nullptr);
    сбросить();
    return ЖурналОбменаЗагружен(true);
}

// --- The log's key: its copy, and logs set aside -------------------------------------------------

bool ЖурналОбмена::вернутьОтложенныйПоКлючу(int* предложено) {
    const std::optional<QByteArray> key = ключЖурнала(false, nullptr);
    if (предложено)
        *предложено = 0;
    return key && ВернутьОтложенныеЖурналы(*key, true, предложено);
}

bool ЖурналОбмена::СохранитьКлючЖурнала() {
    QString error;
    const std::optional<QByteArray> key = ключЖурнала(false, nullptr);
    if (!key) {
        const QString why = хранилищеСекретов().ошибкаЧтения();
        prompter().message(why.isEmpty() ? QStringLiteral("Ключа журнала обмена еще нет: он создается при первом сохранении "
                                                          "журнала. Откройте окно обмена и повторите команду.")
                                         : QStringLiteral("Ключ журнала обмена не прочитан: %1").arg(why),
                           MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    const std::optional<QString> file =
        fileChooser().saveFile(QStringLiteral("Сохранить ключ журнала"),
                               QDir::homePath() + QStringLiteral("/Ключ журнала обмена.key"),
                               QStringLiteral("Ключ журнала обмена (*.key);;Все файлы (*)"));
    if (!file || file->trimmed().isEmpty())
        return false;
    const std::optional<QString> password =
        вводСекрета().спросить(QStringLiteral("Придумайте пароль копии ключа (не менее 8 символов):"));
    if (!password)
        return false;
    if (password->size() < 8) {
        prompter().message(QStringLiteral("Ключ не сохранен: пароль копии ключа должен содержать не менее 8 символов."),
                           MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    const std::optional<QString> again = вводСекрета().спросить(QStringLiteral("Повторите пароль копии ключа:"));
    if (!again)
        return false;
    if (*again != *password) {
        prompter().message(QStringLiteral("Ключ не сохранен: пароли не совпадают."), MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    const QByteArray copy = ЗапечататьКопиюКлюча(*key, *password);
    if (copy.isEmpty() || !записатьЛично(*file, copy, &error)) {
        prompter().message(QStringLiteral("Ключ журнала обмена не сохранен: %1")
                               .arg(error.isEmpty() ? QStringLiteral("ошибка шифрования") : error),
                           MessageButtons::Ok, MessageIcon::Critical);
        return false;
    }
    SettingsStore::setValue(QStringLiteral("Settings"), КлючКопииКлючаЖурнала, ОтпечатокКлючаЖурнала(*key));
    prompter().message(QStringLiteral("Копия ключа журнала обмена сохранена в файле \"%1\". Храните ее вне этого "
                                      "компьютера (например, на съемном диске) и запомните пароль: без ключа журнал "
                                      "обмена не открыть.")
                           .arg(QDir::toNativeSeparators(*file)),
                       MessageButtons::Ok, MessageIcon::Information);
    return true;
}

bool ЖурналОбмена::ЗагрузитьКлючЖурнала() {
    const std::optional<QString> file = fileChooser().openFile(QStringLiteral("Загрузить ключ журнала"), QDir::homePath(),
                                                               QStringLiteral("Ключ журнала обмена (*.key);;Все файлы (*)"));
    if (!file || file->trimmed().isEmpty())
        return false;
    const std::optional<QByteArray> bytes = прочитатьФайл(*file);
    if (!bytes || !ЭтоКопияКлюча(*bytes)) {
        prompter().message(QStringLiteral("Файл \"%1\" не является копией ключа журнала обмена.").arg(QDir::toNativeSeparators(*file)),
                           MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    const std::optional<QString> password = вводСекрета().спросить(QStringLiteral("Введите пароль копии ключа:"));
    if (!password)
        return false;
    const std::optional<QByteArray> key = ВскрытьКопиюКлюча(*bytes, *password);
    if (!key) {
        prompter().message(QStringLiteral("Ключ не загружен: неверный пароль копии ключа."), MessageButtons::Ok,
                           MessageIcon::Warning);
        return false;
    }
    ХранилищеСекретов& store = хранилищеСекретов();
    const std::optional<QByteArray> current = ключЖурнала(false, nullptr);
    const std::optional<QByteArray> log = прочитатьФайл(ПутьЖурналаОбмена());
    const bool logEmpty = !log || log->isEmpty();
    const bool opensWithCurrent = current && !logEmpty && вскрытьЖурнал(*log, *current);
    const bool opensWithLoaded = !logEmpty && вскрытьЖурнал(*log, *key);
    bool taken = false;
    // The damaged secrets file gave way to a new one: what it held is to be entered again.
    bool хранилищеЗаменено = false;
    if (!current || (!opensWithCurrent && opensWithLoaded)) {
        // A store that cannot give its key (a damaged secrets file) takes the copy only when the
        // user says so: the file store sets the damaged file aside before it writes.
        if (!current && !store.ошибкаЧтения().isEmpty()) {
            if (prompter().message(QStringLiteral("Ключ журнала обмена не удалось прочитать из хранилища паролей: %1\r\n"
                                                  "Записать в хранилище паролей загруженный ключ?")
                                           .arg(store.ошибкаЧтения()) +
                                       ПарольПорталаЗаново,
                                   MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
                return false;
            хранилищеЗаменено = true;
        }
        QString error;
        if (!store.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key->toBase64()), &error)) {
            prompter().message(QStringLiteral("Ключ не загружен: %1").arg(error), MessageButtons::Ok, MessageIcon::Critical);
            return false;
        }
        taken = true;
        сбросить();
    }
    // The user holds a copy of the key in use now; a copy of another key says nothing of it.
    if (taken || *key == *current)
        SettingsStore::setValue(QStringLiteral("Settings"), КлючКопииКлючаЖурнала, ОтпечатокКлючаЖурнала(*key));
    int offered = 0;
    const bool returned = ВернутьОтложенныеЖурналы(*key, true, &offered);
    if (taken && !returned)
        ЖурналОбменаЗагружен(true);
    QString text;
    if (taken)
        text = загружен() ? QStringLiteral("Ключ журнала обмена загружен. Журнал обмена открыт.")
                          : QStringLiteral("Ключ журнала обмена загружен.");
    else if (returned)
        text.clear();  // the return said so itself
    else if (offered > 0)
        text = QStringLiteral("Загруженный ключ открывает отложенные журналы обмена (%1), но ни один не возвращен: они "
                              "остаются в папке программы. Чтобы вернуть их, загрузите ключ снова.")
                   .arg(offered);
    else if (*key == *current)
        text = QStringLiteral("Загруженный ключ уже используется журналом обмена.");
    else if (logEmpty)
        text = QStringLiteral("Загруженный ключ не открывает ни одного отложенного журнала обмена; ключ журнала в "
                              "хранилище паролей оставлен без изменений.");
    else
        text = QStringLiteral("Журнал обмена открывается ключом, который уже есть в хранилище паролей: "
                              "загруженный ключ не открывает ни журнал, ни отложенные журналы.");
    if (хранилищеЗаменено)
        text += (text.isEmpty() ? QString() : QStringLiteral("\r\n")) + ПарольПорталаВвестиЗаново;
    if (!text.isEmpty())
        prompter().message(text, MessageButtons::Ok, MessageIcon::Information);
    return taken || returned;
}

bool ЖурналОбмена::ВернутьОтложенныеЖурналы(const QByteArray& ключ, bool всеОтложенные, int* предложено) {
    if (предложено)
        *предложено = 0;
    // The load that follows a return asks again only when the returned log does not open.
    static bool идет = false;
    if (идет)
        return false;
    идет = true;
    struct Конец {
        ~Конец() { идет = false; }
    } конец;
    QStringList patterns{QStringLiteral("exch_без_ключа_*.log")};
    if (всеОтложенные)
        patterns << QStringLiteral("exch_поврежден_*.log") << QStringLiteral("exch_bak_прежний_*.log");
    QDir folder(ПапкаПрограммы());
    // Newest first, by the date of the log each holds (a file set aside keeps its own).
    const QFileInfoList files = folder.entryInfoList(patterns, QDir::Files, QDir::Time);
    QStringList names;
    for (const QFileInfo& file : files)
        names << file.fileName();
    for (const QString& name : names) {
        if (!всеОтложенные && m_отклоненные.contains(name))
            continue;
        const QString path = folder.filePath(name);
        const std::optional<QByteArray> bytes = прочитатьФайл(path);
        const std::optional<QByteArray> text = bytes ? вскрытьЖурнал(*bytes, ключ) : std::nullopt;
        if (!text || !этоЖурнал(*text))
            continue;
        if (предложено)
            ++*предложено;
        const QString when = QFileInfo(path).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        const bool logThere = QFileInfo(ПутьЖурналаОбмена()).size() > 0;
        const QString replaced = имяВСторону(ПутьЖурналаОбмена(), QStringLiteral("_заменен_"));
        QString question = QStringLiteral("Журнал обмена от %1, отложенный под именем \"%2\", открывается ключом "
                                          "журнала. Вернуть его?")
                               .arg(when, name);
        if (logThere)
            question += QStringLiteral("\r\nТекущий файл журнала будет сохранен под именем \"%1\".").arg(QFileInfo(replaced).fileName());
        if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes) {
            m_отклоненные << name;
            continue;
        }
        // Sealed anew under the installation's key: every log of the folder opens with one key.
        QString error;
        const std::optional<QByteArray> installation = ключЖурнала(true, &error);
        const QByteArray sealed = installation ? Криптография::запечатать(*text, *installation) : QByteArray();
        if (sealed.isEmpty() || (logThere && !QFile::rename(ПутьЖурналаОбмена(), replaced)) ||
            !записатьЛично(ПутьЖурналаОбмена(), sealed, &error)) {
            prompter().message(QStringLiteral("Журнал обмена не возвращен: %1")
                                   .arg(error.isEmpty() ? QStringLiteral("файл журнала не удалось заменить") : error),
                               MessageButtons::Ok, MessageIcon::Critical);
            return false;
        }
        QString back = name;
        for (const char* kind : {"_без_ключа_", "_поврежден_", "_прежний_"})
            back.replace(QString::fromUtf8(kind), QStringLiteral("_возвращен_"));
        QFile::rename(path, folder.filePath(back));
        сбросить();
        ЗагрузитьЖурналОбмена();
        if (m_документ)
            prompter().message(QStringLiteral("Журнал обмена возвращен."), MessageButtons::Ok, MessageIcon::Information);
        return m_документ != nullptr;
    }
    return false;
}
