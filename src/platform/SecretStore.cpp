/*
 * Keeps secrets by key in memory, in a JSON file open to its owner alone, or in the desktop
 * keyring, and joins the last two so that a password still finds a place when the keyring is
 * absent or refuses it. СекретыПользователя turns to the keyring first and to the file after it.
 * The file store loads its whole map anew for each call and writes it back whole when it changes.
 * Saving an empty secret means removing the key. m_ошибка explains a failed read, m_замечание
 * tells what a successful save did besides, and each is cleared when its operation starts.
 */
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

#include <qt6keychain/keychain.h>

#include "platform/SecretStore.h"

#include "platform/FailureText.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

namespace {

// Saving fails with a message instead of pretending success, so a caller learns that the secret
// was not kept.
class НетХранилища final : public ХранилищеСекретов {
public:
    bool сохранить(const QString&, const QString&, QString* error) override {
        if (error)
            *error = ХранилищеСекретовНедоступно;
        return false;
    }
    std::optional<QString> прочитать(const QString&) override { return std::nullopt; }
};

// Callers may pass a null `error` when they do not need the reason.
void сообщить(QString* error, const QString& text) {
    if (error)
        *error = text;
}

constexpr QFileDevice::Permissions ТолькоВладелец = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Any one of these bits makes the file too open: mode 0640 matches by ReadGroup, while 0600
// matches none.
constexpr QFileDevice::Permissions ЧужиеПрава = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;

// Runs a keyring job to its end on a local event loop.
void дождаться(QKeychain::Job& job) {
    // The jobs live on the caller's stack, and by default a job deletes itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Other events of this thread are handled while it waits, so the program's own slots may run
    // before this returns.
    loop.exec();
}

}  // namespace

template <>
ХранилищеСекретов& Service<ХранилищеСекретов>::fallback() {
    static НетХранилища нетХранилища;
    return нетХранилища;
}

// --- ПамятьСекретов ---------------------------------------------------------------------

bool ПамятьСекретов::сохранить(const QString& ключ, const QString& секрет, QString*) {
    // Removing on empty keeps the rule that a stored secret is never empty.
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

// The phrase is made to stand inside a sentence: СекретыПользователя puts it after "пароль
// сохранен".
QString ФайлСекретов::гдеХранится() {
    return QStringLiteral("в файле паролей %1, доступном только вашей учетной записи")
        .arg(QDir::toNativeSeparators(m_путь));
}

// A missing file is a normal start: it gives an empty map and Цел. Nothing returned means a
// failure, and the state tells its kind: Недоступен for a file that must be left alone, Поврежден
// for one that сохранить() may move aside and replace.
std::optional<QHash<QString, QString>> ФайлСекретов::загрузить(Состояние* состояние) {
    m_ошибка.clear();
    if (состояние)
        *состояние = Состояние::Цел;
    QHash<QString, QString> секреты;
    QFile file(m_путь);
    if (!file.exists())
        return секреты;
    // Checked before anything is read, so secrets from a file open to others are used only once it
    // has been closed to them. The permissions are read back after the change, since the call's
    // success alone is not taken as proof.
    if (file.permissions() & ЧужиеПрава) {
        // Closed to others and kept: the secrets in it (the exchange log's key among them) stay.
        if (!QFile::setPermissions(m_путь, ТолькоВладелец) || (QFile::permissions(m_путь) & ЧужиеПрава)) {
            m_ошибка = QStringLiteral("Файл паролей %1 доступен другим пользователям, и его права доступа не удалось "
                                      "изменить: сохраненные в нем пароли не используются. Разрешите доступ к нему "
                                      "только своей учетной записи.")
                           .arg(QDir::toNativeSeparators(m_путь));
            if (состояние)
                *состояние = Состояние::Недоступен;
            return std::nullopt;
        }
        // Both reading and saving can bring up this message. It does not repeat at each load, as
        // the next one finds the permissions already narrowed.
        prompter().message(QStringLiteral("Файл паролей %1 был доступен другим пользователям. Теперь он доступен "
                                          "только вашей учетной записи; сохраненные в нем пароли сохранены. Если "
                                          "к компьютеру имеют доступ другие люди, смените эти пароли.")
                               .arg(QDir::toNativeSeparators(m_путь)),
                           MessageButtons::Ok, MessageIcon::Warning);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_ошибка = QStringLiteral("Не удалось прочитать файл паролей %1.")
                       .arg(QDir::toNativeSeparators(m_путь));
        if (состояние)
            *состояние = Состояние::Недоступен;
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A file of zero bytes fails to parse, and "[]" parses but is not an object; both count as
    // damaged.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        m_ошибка = QStringLiteral("Файл паролей %1 поврежден. Введите пароль заново.")
                       .arg(QDir::toNativeSeparators(m_путь));
        if (состояние)
            *состояние = Состояние::Поврежден;
        return std::nullopt;
    }
    const QJsonObject object = doc.object();
    // Values that are not strings are skipped, and as saving writes this map back, they do not
    // outlive the next change.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            секреты.insert(it.key(), it.value().toString());
    return секреты;
}

// Works in a fixed order: load, move a damaged file aside, change one entry, replace the file.
// Until commit() the secrets on disk are either untouched or whole under the new name.
bool ФайлСекретов::сохранить(const QString& ключ, const QString& секрет, QString* error) {
    m_замечание.clear();
    Состояние состояние = Состояние::Цел;
    std::optional<QHash<QString, QString>> прочитанные = загрузить(&состояние);
    const QString неудача = QStringLiteral("Не удалось записать файл паролей %1: пароль не сохранен.")
                                .arg(QDir::toNativeSeparators(m_путь));
    if (состояние == Состояние::Недоступен) {
        // A file that cannot be read or closed to others is never written over: the secrets
        // it holds would be lost with it.
        сообщить(error, m_ошибка + QStringLiteral(" Пароль не сохранен."));
        return false;
    }
    QString вСторону;
    if (состояние == Состояние::Поврежден) {
        // Moved aside under a dated name, never overwritten: what is left in it may be saved by hand.
        const QFileInfo info(m_путь);
        // The new name stays in the same folder, so the rename does not have to move data between
        // disks.
        const QString base = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("_поврежден_") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
        вСторону = base + QStringLiteral(".json");
        // Two damaged files may be moved within one second: if "base.json" is taken, "base
        // (2).json" is tried, then "base (3).json". QFile::rename does not overwrite an existing
        // file.
        for (int n = 2; QFileInfo::exists(вСторону); ++n)
            вСторону = base + QStringLiteral(" (%1).json").arg(n);
        if (!QFile::rename(m_путь, вСторону)) {
            сообщить(error, QStringLiteral("Файл паролей %1 поврежден, и его не удалось переименовать: пароль не сохранен.")
                                .arg(QDir::toNativeSeparators(m_путь)));
            return false;
        }
        QFile::setPermissions(вСторону, ТолькоВладелец);
        // A damaged load returned nothing, and the map is dereferenced just below.
        прочитанные = QHash<QString, QString>{};
    }
    QHash<QString, QString> секреты = *прочитанные;
    if (секрет.isEmpty()) {
        // Removing an absent key needs no write. After a damaged file was moved aside the work
        // goes on all the same, so that a valid new file takes its place and the note about it is
        // set.
        if (!секреты.contains(ключ) && вСторону.isEmpty())
            return true;
        секреты.remove(ключ);
    } else {
        секреты.insert(ключ, секрет);
    }
    QJsonObject object;
    for (auto it = секреты.cbegin(); it != секреты.cend(); ++it)
        object.insert(it.key(), it.value());
    // The folder may not exist at the first save; if it cannot be made, open() below fails and
    // reports it.
    QDir().mkpath(QFileInfo(m_путь).absolutePath());
    QSaveFile file(m_путь);
    // QSaveFile writes to a temporary file, and the permissions are narrowed before the first byte
    // goes in, so the secrets do not lie there readable by others.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ТолькоВладелец)) {
        сообщить(error, неудача);
        return false;
    }
    // A short write (a full disk) must not replace the file with a cut one: every key would go.
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        сообщить(error, неудача);
        return false;
    }
    if (!file.commit() || !QFile::setPermissions(m_путь, ТолькоВладелец)) {
        сообщить(error, неудача);
        return false;
    }
    // Loading a damaged file left its message here, and that no longer holds for the file just
    // written.
    m_ошибка.clear();
    if (!вСторону.isEmpty())
        m_замечание = QStringLiteral("Файл паролей %1 был поврежден и сохранен под именем %2; начат новый файл. "
                                     "Другие пароли, которые в нем хранились, введите заново.")
                          .arg(QDir::toNativeSeparators(m_путь), QDir::toNativeSeparators(вСторону));
    return true;
}

// Nothing is returned both for an unknown key and for a file that failed to load; only the second
// leaves a text in m_ошибка.
std::optional<QString> ФайлСекретов::прочитать(const QString& ключ) {
    const auto секреты = загрузить();
    if (!секреты || !секреты->contains(ключ))
        return std::nullopt;
    return секреты->value(ключ);
}

// --- СвязкаКлючей -----------------------------------------------------------------------

СвязкаКлючей::СвязкаКлючей(QString служба) : m_служба(std::move(служба)) {}

// Probes the keyring once and remembers the outcome, so later calls cost no waiting but also do
// not notice a keyring that appears or goes away.
bool СвязкаКлючей::доступно() {
    if (!m_доступно) {
        QKeychain::ReadPasswordJob job(m_служба);
        // With the fallback on, the library may keep passwords in plain settings when there is no
        // keyring; here that must count as a failure, so every job turns it off.
        job.setInsecureFallback(false);
        job.setKey(QStringLiteral("tessera-keyring-probe"));
        дождаться(job);
        // The probe's key need not exist: "not found" is also an answer, and proves that the
        // keyring responds.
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
        // An entry that was not there is as good as deleted, so removing twice succeeds.
        if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
            return true;
        сообщить(error, СПодробностями(QStringLiteral("Не удалось удалить пароль из связки ключей"), job.errorString()));
        return false;
    }
    QKeychain::WritePasswordJob job(m_служба);
    job.setInsecureFallback(false);
    job.setKey(ключ);
    job.setTextData(секрет);
    дождаться(job);
    if (job.error() == QKeychain::NoError)
        return true;
    сообщить(error, СПодробностями(QStringLiteral("Не удалось сохранить пароль в связке ключей"), job.errorString()));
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
    // A password that was never saved is no error, so m_ошибка stays empty and the caller can tell
    // it from a locked or failing keyring.
    if (job.error() != QKeychain::EntryNotFound)
        m_ошибка = СПодробностями(QStringLiteral("Не удалось прочитать пароль из связки ключей"), job.errorString());
    return std::nullopt;
}

// --- СекретыПользователя ------------------------------------------------------------------

СекретыПользователя::СекретыПользователя(std::unique_ptr<ХранилищеСекретов> связка, std::unique_ptr<ФайлСекретов> файл)
    : m_связка(std::move(связка)), m_файл(std::move(файл)) {}

std::unique_ptr<СекретыПользователя> СекретыПользователя::поУмолчанию() {
    return std::make_unique<СекретыПользователя>(std::make_unique<СвязкаКлючей>(),
                                                 std::make_unique<ФайлСекретов>(ФайлСекретов::путьПоУмолчанию()));
}

QString СекретыПользователя::гдеХранится() {
    return связкаДоступна() ? m_связка->гдеХранится() : m_файл->гдеХранится();
}

// Tries the keyring, then the file. True means the secret was stored or removed as asked, and
// m_замечание then says if it went to the file; false leaves the reason in `error`.
bool СекретыПользователя::сохранить(const QString& ключ, const QString& секрет, QString* error) {
    m_замечание.clear();
    if (!связкаДоступна()) {
        if (!m_файл->сохранить(ключ, секрет, error))
            return false;
        // Where it went, since no keyring took it.
        QStringList notes;
        // The file's own note, about a damaged file moved aside, comes first. The place is named
        // only for a real save, since a removal stores nothing.
        if (!m_файл->замечаниеСохранения().isEmpty())
            notes << m_файл->замечаниеСохранения();
        if (!секрет.isEmpty())
            notes << QStringLiteral("Связка ключей рабочего стола недоступна: пароль сохранен %1.").arg(m_файл->гдеХранится());
        m_замечание = notes.join(u' ');
        return true;
    }
    QString отказ;
    // A copy left in the file would come back through прочитать() once the keyring no longer had
    // the key, so a removal has to reach both. The file is read first because saving into a
    // damaged one would move it aside, and here there may be nothing to remove.
    if (m_связка->сохранить(ключ, секрет, &отказ)) {
        // The keyring holds it now: no copy stays in the file.
        if (m_файл->прочитать(ключ))
            m_файл->сохранить(ключ, QString(), nullptr);
        return true;
    }
    // Sentences are joined to this text with ". ", so its own full stops go first: "отказ.."
    // becomes "отказ", and the result reads "отказ. Пароль не удален."
    while (отказ.endsWith(u'.'))
        отказ.chop(1);
    // The copy in the file is dropped even so, but the result is still a failure.
    if (секрет.isEmpty()) {
        // The keyring keeps the secret it refused to remove, and would give it again.
        m_файл->сохранить(ключ, QString(), nullptr);
        сообщить(error, отказ + QStringLiteral(". Пароль не удален."));
        return false;
    }
    // Collects the file's reason apart from the keyring's, so that when both refuse, `error`
    // carries the two one after the other.
    QString файл;
    if (!m_файл->сохранить(ключ, секрет, &файл)) {
        сообщить(error, отказ + QStringLiteral(". ") + файл);
        return false;
    }
    m_замечание = отказ + QStringLiteral(". Пароль сохранен в файле паролей %1, доступном только вашей учетной записи.")
                             .arg(QDir::toNativeSeparators(m_файл->путь()));
    if (!m_файл->замечаниеСохранения().isEmpty())
        m_замечание += u' ' + m_файл->замечаниеСохранения();
    return true;
}

// The keyring's value wins over the file's. The file is asked also when the keyring works but
// lacks the key, since a password it once refused was saved there.
std::optional<QString> СекретыПользователя::прочитать(const QString& ключ) {
    m_ошибка.clear();
    if (связкаДоступна()) {
        if (auto секрет = m_связка->прочитать(ключ))
            return секрет;
        m_ошибка = m_связка->ошибкаЧтения();
    }
    auto секрет = m_файл->прочитать(ключ);
    // The keyring's error, being the earlier cause, is not replaced by the file's.
    if (!секрет && m_ошибка.isEmpty())
        m_ошибка = m_файл->ошибкаЧтения();
    return секрет;
}
