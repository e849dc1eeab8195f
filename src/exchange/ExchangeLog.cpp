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
#include "exchange/ExchangeLogFiles.h"
#include "platform/GostCrypto.h"
#include "platform/LargeBuffers.h"
#include "platform/Prompter.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

// The sealed store of the log: its file opened, loaded, upgraded and saved. The questions that
// bring a log back (a backup, a copy of its key, the logs set aside) are ExchangeLogRecovery.cpp's.

using namespace файлыЖурнала;

namespace {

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
