#include "exchange/ExchangeLog.h"

#include "app/Globals.h"
#include "platform/GostCrypto.h"
#include "platform/Prompter.h"
#include "platform/SecretStore.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sstream>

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

// A free dated name beside the log for a file that is moved aside.
QString имяВСторону(const QString& path = ПутьЖурналаОбмена()) {
    const QString base = path.chopped(4) + QStringLiteral("_поврежден_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name = base + QStringLiteral(".log");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral(" (%1).log").arg(n);
    return name;
}

}  // namespace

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
    запомнитьЗаписанное({}, -1);
}

QByteArray ЖурналОбмена::текст() const {
    if (!m_документ)
        return {};
    std::ostringstream out;
    m_документ->save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + QByteArray::fromStdString(out.str());
}

ЖурналОбмена::Итог ЖурналОбмена::открыть(const QByteArray& bytes, std::unique_ptr<pugi::xml_document>& документ) {
    if (bytes.isEmpty()) {
        документ = std::make_unique<pugi::xml_document>();
        документ->load_string(ПустойЖурналОбмена.toUtf8().constData());
        return Итог::Пустой;
    }
    const QString text = РасшифроватьСтрокуЖурнала(bytes);
    if (text == u"N")
        return Итог::НеОткрыт;
    auto doc = std::make_unique<pugi::xml_document>();
    const QByteArray utf8 = text.toUtf8();
    if (text.trimmed().isEmpty() || !doc->load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default,
                                                      pugi::encoding_utf8) ||
        !имеетКорень(*doc))
        return Итог::Поврежден;
    документ = std::move(doc);
    return Итог::Открыт;
}

void ЖурналОбмена::ЗагрузитьЖурналОбмена() {
    const QString path = ПутьЖурналаОбмена();
    QByteArray bytes;
    if (QFileInfo(path).exists()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            prompter().message(ЖурналНеОткрыт, MessageButtons::Ok, MessageIcon::Critical);
            return;
        }
        bytes = file.readAll();
    }
    std::unique_ptr<pugi::xml_document> документ;
    switch (открыть(bytes, документ)) {
    case Итог::Пустой:
    case Итог::Открыт:
        m_документ = std::move(документ);
        m_файлЧитается = !bytes.isEmpty();
        запомнитьЗаписанное(bytes.isEmpty() ? QByteArray() : текст(), bytes.size());
        return;
    case Итог::НеОткрыт:
        prompter().message(ЖурналНеОткрыт, MessageButtons::Ok, MessageIcon::Critical);
        return;
    case Итог::Поврежден:
        prompter().message(ЖурналПоврежден, MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
}

bool ЖурналОбмена::ЖурналОбменаЗагружен(bool) {
    if (m_документ && !имеетКорень(*m_документ))
        сбросить();
    if (!m_документ)
        ЗагрузитьЖурналОбмена();
    if (!m_документ)
        return false;
    ОбновитьВерсиюЖурнала();
    СохранитьЖурналОбмена(true);
    return true;
}

void ЖурналОбмена::ОбновитьВерсиюЖурнала() {
    if (!m_документ)
        return;
    pugi::xml_node root = m_документ->select_node("//root").node();
    if (!root)
        return;
    const int major = ведущееЧисло(root.attribute("major").value());
    const int minor = ведущееЧисло(root.attribute("minor").value());
    const int revision = ведущееЧисло(root.attribute("revision").value());
    const bool older = major < 6 || (major == 6 && minor < 1) || (major == 6 && minor == 1 && revision < 2);
    if (older)
        for (const pugi::xpath_node& n : m_документ->select_nodes("//certificates")) {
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
    СохранитьЖурналОбмена(true);
}

void ЖурналОбмена::сохранитьКопию() {
    const QString path = ПутьЖурналаОбмена();
    if (!m_файлЧитается || !QFileInfo(path).isFile())
        return;
    QString error;
    const std::optional<QByteArray> previous = TextFile::readBytes(path, &error);
    if (previous)
        записатьЛично(ПутьКопииЖурналаОбмена(), *previous, &error);
}

bool ЖурналОбмена::СохранитьЖурналОбмена(bool) {
    if (!m_документ)
        return false;
    // The file already holds this very text: nothing to write (every availability check saves).
    const QByteArray text = текст();
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    if (m_файлЧитается && hash == m_хешЗаписанного && QFileInfo(ПутьЖурналаОбмена()).size() == m_размерЗаписанного)
        return true;
    QString error;
    const std::optional<QByteArray> key = ключЖурнала(true, &error);
    const QByteArray sealed = key ? Криптография::запечатать(text, *key) : QByteArray();
    if (sealed.isEmpty()) {
        statusSink().showStatus(QStringLiteral("Журнал обмена не сохранен: %1").arg(error.isEmpty() ? QStringLiteral("ошибка шифрования") : error));
        return false;
    }
    сохранитьКопию();
    if (!записатьЛично(ПутьЖурналаОбмена(), sealed, &error)) {
        statusSink().showStatus(QStringLiteral("Журнал обмена не сохранен: %1").arg(error));
        return false;
    }
    m_файлЧитается = true;
    m_хешЗаписанного = hash;
    m_размерЗаписанного = sealed.size();
    return true;
}

void ЖурналОбмена::запомнитьЗаписанное(const QByteArray& text, qint64 size) {
    m_хешЗаписанного = text.isEmpty() ? QByteArray() : QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    m_размерЗаписанного = text.isEmpty() ? -1 : size;
}

bool ЖурналОбмена::ВосстановитьЖурналОбмена() {
    const QString path = ПутьЖурналаОбмена(), backupPath = ПутьКопииЖурналаОбмена();
    const auto прочитать = [](const QString& p) {
        QFile file(p);
        return file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
    };
    std::unique_ptr<pugi::xml_document> копия;
    const std::optional<QByteArray> backup = прочитать(backupPath);
    const bool копияЦела = backup && !backup->isEmpty() && открыть(*backup, копия) == Итог::Открыт;
    const bool файлЕсть = QFileInfo::exists(path);
    std::unique_ptr<pugi::xml_document> текущий;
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
            return загружен();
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
    if (файлЦел) {
        prompter().message(QStringLiteral("Резервной копии журнала обмена, которую можно открыть, нет. "
                                          "Журнал обмена открывается и оставлен без изменений."),
                           MessageButtons::Ok, MessageIcon::Information);
        return ЖурналОбменаЗагружен(true);
    }
    const QString aside = имяВСторону();
    if (prompter().message(QStringLiteral("Журнал обмена не открывается, и резервной копии, которую можно открыть, нет. "
                                          "Начать новый журнал обмена?\r\nНечитаемый файл журнала будет сохранен под "
                                          "именем \"%1\".")
                               .arg(aside),
                           MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return загружен();
    if (!QFile::rename(path, aside)) {
        prompter().message(QStringLiteral("Новый журнал обмена не начат: файл \"%1\" не удалось переименовать.").arg(path),
                           MessageButtons::Ok, MessageIcon::Critical);
        return загружен();
    }
    // The unreadable copy goes aside as well, so that the new log's copies never replace it.
    if (QFileInfo::exists(backupPath))
        QFile::rename(backupPath, имяВСторону(backupPath));
    // A key that the store holds damaged can open nothing: the new log gets a new one.
    ХранилищеСекретов& store = хранилищеСекретов();
    if (const auto stored = store.прочитать(КлючСекретаЖурнала);
        stored && QByteArray::fromBase64(stored->toLatin1()).size() != 32)
        store.сохранить(КлючСекретаЖурнала, QString(), nullptr);
    сбросить();
    return ЖурналОбменаЗагружен(true);
}
