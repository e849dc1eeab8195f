#include "platform/SecretStore.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <qt6keychain/keychain.h>

namespace {

class НетХранилища final : public ХранилищеСекретов {
public:
    bool сохранить(const QString&, const QString&, QString* error) override {
        if (error)
            *error = ХранилищеСекретовНедоступно;
        return false;
    }
    std::optional<QString> прочитать(const QString&) override { return std::nullopt; }
};

НетХранилища нетХранилища;
ХранилищеСекретов* текущее = nullptr;

void сообщить(QString* error, const QString& text) {
    if (error)
        *error = text;
}

constexpr QFileDevice::Permissions ТолькоВладелец = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ЧужиеПрава = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;

// Runs a keyring job to its end on a local event loop.
void дождаться(QKeychain::Job& job) {
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

}  // namespace

ХранилищеСекретов& хранилищеСекретов() { return текущее ? *текущее : нетХранилища; }

void установитьХранилищеСекретов(ХранилищеСекретов* store) { текущее = store; }

// --- ПамятьСекретов ---------------------------------------------------------------------

bool ПамятьСекретов::сохранить(const QString& ключ, const QString& секрет, QString*) {
    if (секрет.isEmpty())
        m_секреты.remove(ключ);
    else
        m_секреты.insert(ключ, секрет);
    return true;
}

std::optional<QString> ПамятьСекретов::прочитать(const QString& ключ) {
    if (!m_секреты.contains(ключ))
        return std::nullopt;
    return m_секреты.value(ключ);
}

// --- ФайлСекретов -----------------------------------------------------------------------

ФайлСекретов::ФайлСекретов(QString путь) : m_путь(std::move(путь)) {}

QString ФайлСекретов::путьПоУмолчанию() {
    return QFileInfo(SettingsStore::fileName()).absoluteDir().filePath(QStringLiteral("secrets.json"));
}

std::optional<QHash<QString, QString>> ФайлСекретов::загрузить() {
    m_ошибка.clear();
    QHash<QString, QString> секреты;
    QFile file(m_путь);
    if (!file.exists())
        return секреты;
    if (file.permissions() & ЧужиеПрава) {
        m_ошибка = QStringLiteral("Файл паролей %1 доступен другим пользователям, сохраненные в нем пароли не "
                                  "используются. Введите пароль заново.")
                       .arg(QDir::toNativeSeparators(m_путь));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_ошибка = QStringLiteral("Не удалось прочитать файл паролей %1. Введите пароль заново.")
                       .arg(QDir::toNativeSeparators(m_путь));
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        m_ошибка = QStringLiteral("Файл паролей %1 поврежден. Введите пароль заново.")
                       .arg(QDir::toNativeSeparators(m_путь));
        return std::nullopt;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            секреты.insert(it.key(), it.value().toString());
    return секреты;
}

bool ФайлСекретов::сохранить(const QString& ключ, const QString& секрет, QString* error) {
    // A file that cannot be trusted is replaced: its old secrets are lost, not leaked further.
    QHash<QString, QString> секреты = загрузить().value_or(QHash<QString, QString>{});
    if (секрет.isEmpty()) {
        if (!секреты.contains(ключ) && m_ошибка.isEmpty())
            return true;
        секреты.remove(ключ);
    } else {
        секреты.insert(ключ, секрет);
    }
    QJsonObject object;
    for (auto it = секреты.cbegin(); it != секреты.cend(); ++it)
        object.insert(it.key(), it.value());
    QDir().mkpath(QFileInfo(m_путь).absolutePath());
    const QString неудача = QStringLiteral("Не удалось записать файл паролей %1: пароль не сохранен.")
                                .arg(QDir::toNativeSeparators(m_путь));
    QSaveFile file(m_путь);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ТолькоВладелец)) {
        сообщить(error, неудача);
        return false;
    }
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!file.commit() || !QFile::setPermissions(m_путь, ТолькоВладелец)) {
        сообщить(error, неудача);
        return false;
    }
    m_ошибка.clear();
    return true;
}

std::optional<QString> ФайлСекретов::прочитать(const QString& ключ) {
    const auto секреты = загрузить();
    if (!секреты || !секреты->contains(ключ))
        return std::nullopt;
    return секреты->value(ключ);
}

// --- СвязкаКлючей -----------------------------------------------------------------------

СвязкаКлючей::СвязкаКлючей(QString служба) : m_служба(std::move(служба)) {}

bool СвязкаКлючей::доступно() {
    if (!m_доступно) {
        QKeychain::ReadPasswordJob job(m_служба);
        job.setInsecureFallback(false);
        job.setKey(QStringLiteral("tessera-keyring-probe"));
        дождаться(job);
        m_доступно = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    }
    return *m_доступно;
}

bool СвязкаКлючей::сохранить(const QString& ключ, const QString& секрет, QString* error) {
    if (секрет.isEmpty()) {
        QKeychain::DeletePasswordJob job(m_служба);
        job.setInsecureFallback(false);
        job.setKey(ключ);
        дождаться(job);
        if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
            return true;
        сообщить(error, QStringLiteral("Не удалось удалить пароль из связки ключей: %1").arg(job.errorString()));
        return false;
    }
    QKeychain::WritePasswordJob job(m_служба);
    job.setInsecureFallback(false);
    job.setKey(ключ);
    job.setTextData(секрет);
    дождаться(job);
    if (job.error() == QKeychain::NoError)
        return true;
    сообщить(error, QStringLiteral("Не удалось сохранить пароль в связке ключей: %1").arg(job.errorString()));
    return false;
}

std::optional<QString> СвязкаКлючей::прочитать(const QString& ключ) {
    m_ошибка.clear();
    QKeychain::ReadPasswordJob job(m_служба);
    job.setInsecureFallback(false);
    job.setKey(ключ);
    дождаться(job);
    if (job.error() == QKeychain::NoError)
        return job.textData();
    if (job.error() != QKeychain::EntryNotFound)
        m_ошибка = QStringLiteral("Не удалось прочитать пароль из связки ключей: %1").arg(job.errorString());
    return std::nullopt;
}

// --- СекретыПользователя ------------------------------------------------------------------

СекретыПользователя::СекретыПользователя(std::unique_ptr<ХранилищеСекретов> связка, std::unique_ptr<ФайлСекретов> файл)
    : m_связка(std::move(связка)), m_файл(std::move(файл)) {}

std::unique_ptr<СекретыПользователя> СекретыПользователя::поУмолчанию() {
    return std::make_unique<СекретыПользователя>(std::make_unique<СвязкаКлючей>(),
                                                 std::make_unique<ФайлСекретов>(ФайлСекретов::путьПоУмолчанию()));
}

bool СекретыПользователя::сохранить(const QString& ключ, const QString& секрет, QString* error) {
    m_замечание.clear();
    if (!связкаДоступна())
        return m_файл->сохранить(ключ, секрет, error);
    QString отказ;
    if (m_связка->сохранить(ключ, секрет, &отказ)) {
        // The keyring holds it now: no copy stays in the file.
        if (m_файл->прочитать(ключ))
            m_файл->сохранить(ключ, QString(), nullptr);
        return true;
    }
    while (отказ.endsWith(u'.'))
        отказ.chop(1);
    if (секрет.isEmpty()) {
        // The keyring keeps the secret it refused to remove, and would give it again.
        m_файл->сохранить(ключ, QString(), nullptr);
        сообщить(error, отказ + QStringLiteral(". Пароль не удален."));
        return false;
    }
    QString файл;
    if (!m_файл->сохранить(ключ, секрет, &файл)) {
        сообщить(error, отказ + QStringLiteral(". ") + файл);
        return false;
    }
    m_замечание = отказ + QStringLiteral(". Пароль сохранен в файле паролей %1, доступном только вашей учетной записи.")
                             .arg(QDir::toNativeSeparators(m_файл->путь()));
    return true;
}

std::optional<QString> СекретыПользователя::прочитать(const QString& ключ) {
    m_ошибка.clear();
    if (связкаДоступна()) {
        if (auto секрет = m_связка->прочитать(ключ))
            return секрет;
        m_ошибка = m_связка->ошибкаЧтения();
    }
    auto секрет = m_файл->прочитать(ключ);
    if (!секрет && m_ошибка.isEmpty())
        m_ошибка = m_файл->ошибкаЧтения();
    return секрет;
}
