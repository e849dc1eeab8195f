/*
 * Walks the user through getting an exchange log back: from the backup, from logs set aside
 * earlier, or by starting a new one, and through saving and loading a password-protected copy of
 * the log's key. Restoring and key loading both end up in ВернутьОтложенныеЖурналы, which tries a
 * key on the files set aside and puts an accepted log in place of the current one. The loaded
 * document and the key in the secret store are the shared state, so after a change of key or file
 * the state is reset and the log loaded again. A log file with content is renamed before another
 * takes its place.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exchange/ExchangeLog.h"

#include "app/Globals.h"
#include "exchange/ExchangeLogFiles.h"
#include "platform/FileChooser.h"
#include "platform/GostCrypto.h"
#include "platform/Prompter.h"
#include "platform/SecretInput.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"

// The questions that bring the exchange log back: «Восстановить лог», a copy of the log's key
// saved and loaded, the logs set aside offered back.

using namespace файлыЖурнала;

namespace {

const QByteArray МеткаКопииКлюча = QByteArrayLiteral("TESSERA-EXCHLOG-KEY-1\n");
constexpr int ДлинаСоли = 16;
// The count is not written into the copy, and neither is the salt length: sealing and opening must
// use the same constants, and changing either one leaves the copies already saved impossible to
// open.
constexpr int ПовторыКопииКлюча = 200000;

}  // namespace

// The copy is laid out as the mark, 16 bytes of salt, then the log's key sealed under a key
// derived from the password and that salt. The salt travels in the clear because opening needs it
// to derive the same wrapping key. A key that is not 32 bytes long, a failed derivation or a
// failed sealing gives empty bytes, which callers must treat as failure.
QByteArray ЗапечататьКопиюКлюча(const QByteArray& ключ, const QString& пароль) {
    const QByteArray salt = Криптография::случайныйКлюч().left(ДлинаСоли);
    const QByteArray wrap = Криптография::ключИзПароля(пароль, salt, ПовторыКопииКлюча);
    const QByteArray sealed = wrap.isEmpty() || ключ.size() != 32 ? QByteArray() : Криптография::запечатать(ключ, wrap);
    if (sealed.isEmpty() || salt.size() != ДлинаСоли)
        return {};
    return МеткаКопииКлюча + salt + sealed;
}

bool ЭтоКопияКлюча(const QByteArray& bytes) {
    // The mark takes 22 bytes and the salt 16, so a file of 38 bytes has nothing sealed in it and
    // is refused, while 39 bytes pass. This looks at the shape only; whether the rest opens is
    // known after the password is tried.
    return bytes.startsWith(МеткаКопииКлюча) && bytes.size() > МеткаКопииКлюча.size() + ДлинаСоли;
}

// Reverses ЗапечататьКопиюКлюча by cutting the copy at the same offsets: salt from byte 22, sealed
// key from byte 38. The result is either exactly 32 bytes or nothing, so callers need not check
// the length again, but they cannot tell which step failed.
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

// Tries the sources in order: the backup, the logs set aside, and last a new log. The backup and
// the current file are both opened in memory first, so the questions can say what is really
// available before a file is touched. The result says whether a log is loaded at the end, not
// whether something was restored: a refusal with a log already open still gives true.
bool ЖурналОбмена::ВосстановитьЖурналОбмена() {
    const QString path = ПутьЖурналаОбмена(), backupPath = ПутьКопииЖурналаОбмена();
    const auto прочитать = [](const QString& p) {
        QFile file(p);
        return file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
    };
    std::unique_ptr<Разобранный> копия;
    const std::optional<QByteArray> backup = прочитать(backupPath);
    // An empty backup is not worth restoring, although an empty current file counts as intact
    // below.
    const bool копияЦела = backup && !backup->isEmpty() && открыть(*backup, копия) == Итог::Открыт;
    const bool файлЕсть = QFileInfo::exists(path);
    std::unique_ptr<Разобранный> текущий;
    const std::optional<QByteArray> current = файлЕсть ? прочитать(path) : std::nullopt;
    // A missing file is intact because nothing in it can be lost. A file that exists but cannot be
    // read is not, nor is one that opens without yielding a document, unless it is empty.
    const bool файлЦел = !файлЕсть || (current && открыть(*current, текущий) != Итог::НеОткрыт &&
                                       (current->isEmpty() || текущий));
    QString error;
    if (копияЦела) {
        const QString when = QFileInfo(backupPath).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        QString question = QStringLiteral("Восстановить журнал обмена из резервной копии от %1?").arg(when);
        if (файлЕсть)
            question += QStringLiteral("\r\nТекущий файл журнала будет сохранен под именем \"%1\".").arg(имяВСторону(ПутьЖурналаОбмена()));
        // Declining the backup is not the end: the logs set aside are offered next, and if none is
        // returned the answer falls back to whether a log is loaded.
        if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
            return вернутьОтложенныйПоКлючу() || загружен();
        if (файлЕсть && !QFile::rename(path, имяВСторону(ПутьЖурналаОбмена()))) {
            prompter().message(QStringLiteral("Журнал обмена не восстановлен: файл \"%1\" не удалось переименовать.").arg(path),
                               MessageButtons::Ok, MessageIcon::Critical);
            return загружен();
        }
        if (!записатьЛично(path, *backup, &error)) {
            prompter().message(QStringLiteral("Журнал обмена не восстановлен: %1").arg(error), MessageButtons::Ok,
                               MessageIcon::Critical);
            return загружен();
        }
        // The document parsed from the backup is taken over directly: the bytes just written are
        // the ones it came from, so memory and disk agree without another load.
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
    // With an intact file no new log is proposed. The count of offers chooses the wording, so the
    // user is not told that there are no copies right after being asked about one.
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
    // Three things must hold for the "_без_ключа_" name: the file did not open, the reason is not
    // ЖурналНеОткрыт, and the bytes are sealed. The name matters later, because the narrower
    // search in ВернутьОтложенныеЖурналы looks for that name alone, while "_поврежден_" files are
    // found only when all logs are asked for.
    const bool безКлюча = неОткрыт && причина != ЖурналНеОткрыт && Криптография::запечатано(*current);
    const QString aside = имяВСторону(path, безКлюча ? QStringLiteral("_без_ключа_") : QStringLiteral("_поврежден_"));
    // Only the first line of the reason goes into the question: a reason of "A\r\nB" gives "A",
    // and the question's own text follows it.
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
    // The name shown in the question is the one used here. If the rename fails nothing has been
    // changed yet, so the backup and the stored key stay as they were.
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
    // ключЖурнала refuses to write over a stored value of the wrong length, so that value has to
    // be dealt with here, before the new log is first saved. It waits until the user has agreed
    // and the old file has been moved.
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

// Saves a copy of the key already in store and never creates one, since a copy is of use only for
// a key that logs are sealed under. Cancelling the file or password dialog ends quietly with
// false; a short or mismatched password is reported, and nothing is written before both entries
// agree.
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
    // The fingerprint records which key the user has a copy of. It is set only after the file is
    // written, so a failed save does not count as a copy.
    SettingsStore::setValue(QStringLiteral("Settings"), КлючКопииКлючаЖурнала, ОтпечатокКлючаЖурнала(*key));
    prompter().message(QStringLiteral("Копия ключа журнала обмена сохранена в файле \"%1\". Храните ее вне этого "
                                      "компьютера (например, на съемном диске) и запомните пароль: без ключа журнал "
                                      "обмена не открыть.")
                           .arg(QDir::toNativeSeparators(*file)),
                       MessageButtons::Ok, MessageIcon::Information);
    return true;
}

// Opens the copy with its password, decides whether its key should replace the one in store, then
// tries it on the logs set aside in either case. A key that is not taken can therefore still bring
// back an old log. The result is true when the key was stored or a log was returned.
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
    // The stored key gives way only when there is none, or when it fails on the current log and
    // the loaded one opens it. With key A in store and a log sealed under B, loading B replaces A;
    // if the log opens under A, or is empty, A stays. Replacing a key that still opens the log
    // would lock that log.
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
    // This runs after the key in store is settled, because a returned log is sealed again under
    // the stored key, not under the one passed here.
    const bool returned = ВернутьОтложенныеЖурналы(*key, true, &offered);
    // A returned log has already been loaded by the call above. Otherwise the reset made when the
    // key was taken still needs a load, and the message below depends on its outcome.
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

// Goes through the logs set aside, asks about each one that opens under the given key, and puts
// the first accepted one in place of the current log. With всеОтложенные false only the
// "_без_ключа_" files are looked at, and those declined before are skipped. предложено counts the
// logs that opened, including declined ones.
bool ЖурналОбмена::ВернутьОтложенныеЖурналы(const QByteArray& ключ, bool всеОтложенные, int* предложено) {
    if (предложено)
        *предложено = 0;
    // The load that follows a return asks again only when the returned log does not open.
    if (m_возвратИдет)
        return false;
    m_возвратИдет = true;
    // The destructor clears the flag on every way out, including the early returns below. Were it
    // left set, later calls would stop at the check above and offer nothing.
    struct Конец {
        bool& идет;
        ~Конец() { идет = false; }
    } конец{m_возвратИдет};
    // Files named "_заменен_" or "_возвращен_" match none of these patterns, so a log that was
    // replaced or already returned is not offered again.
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
        // Refusals are remembered by file name and respected only in the narrower search; a call
        // for all logs asks about them again.
        if (!всеОтложенные && m_отклоненные.contains(name))
            continue;
        const QString path = folder.filePath(name);
        const std::optional<QByteArray> bytes = прочитатьФайл(path);
        const std::optional<QByteArray> text = bytes ? вскрытьЖурнал(*bytes, ключ) : std::nullopt;
        // A file that cannot be read, does not open under this key or holds no log is passed over
        // without a message, as it may belong to another key.
        if (!text || !этоЖурнал(*text))
            continue;
        if (предложено)
            ++*предложено;
        const QString when = QFileInfo(path).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        // A missing file has size 0 as well, so neither a missing nor an empty log is set aside;
        // an empty one is simply written over.
        const bool logThere = QFileInfo(ПутьЖурналаОбмена()).size() > 0;
        // The name is fixed once, so the one shown in the question is the one the file gets.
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
        // The order matters: sealing is checked before the rename, so without a key or sealed
        // bytes the current log stays where it is. The rename comes before the write, which would
        // otherwise replace the current log.
        if (sealed.isEmpty() || (logThere && !QFile::rename(ПутьЖурналаОбмена(), replaced)) ||
            !записатьЛично(ПутьЖурналаОбмена(), sealed, &error)) {
            prompter().message(QStringLiteral("Журнал обмена не возвращен: %1")
                                   .arg(error.isEmpty() ? QStringLiteral("файл журнала не удалось заменить") : error),
                               MessageButtons::Ok, MessageIcon::Critical);
            return false;
        }
        // Only the kind in the name changes, so exch_без_ключа_X.log becomes exch_возвращен_X.log.
        // The original bytes stay in the folder, still sealed under the key they were opened with.
        QString back = name;
        for (const char* kind : {"_без_ключа_", "_поврежден_", "_прежний_"})
            back.replace(QString::fromUtf8(kind), QStringLiteral("_возвращен_"));
        QFile::rename(path, folder.filePath(back));
        сбросить();
        ЗагрузитьЖурналОбмена();
        if (m_документ)
            prompter().message(QStringLiteral("Журнал обмена возвращен."), MessageButtons::Ok, MessageIcon::Information);
        // Success means that the returned log really loaded, not just that its file was put in
        // place.
        return m_документ != nullptr;
    }
    return false;
}
