#pragma once

#include <QByteArray>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

#include <pugixml.hpp>

#include "exchange/ExchangeLogFiles.h"

// `ЖурналОбмена`: the local record of the exchange with the registry's portal, one XML
// document for all plans (root "root", a "vmrfiles" record per plan file), kept in the
// program folder's "exch.log". The file holds the document's text sealed with AES-256-GCM under
// a random key of this installation, which lives in the secret store (the keyring, else the
// user's 0600 file), never in the program. The document is loaded by the first availability
// check, shared by every window, and reaches the file only through СохранитьЖурналОбмена.
class ЖурналОбмена {
public:
    // The one log of the program.
    static ЖурналОбмена& общий();

    // The document; nullptr while the log is absent (before the first load, after a failed one).
    pugi::xml_document* документ() { return m_документ ? &m_документ->документ : nullptr; }
    bool загружен() const { return m_документ != nullptr; }
    // Drops the document in memory (the next check loads the file again).
    void сбросить();

    // Reads and opens the file into a new document; on failure the log stays absent and the
    // user is told why (a file that cannot be opened, or one that opens to no log).
    void ЗагрузитьЖурналОбмена();
    // Whether the log is available: loads it when needed, then upgrades it and saves it.
    bool ЖурналОбменаЗагружен(bool = true);
    QVariant ЖурналОбменаЗагруженV(bool флаг = true, bool = false) { return QVariant(ЖурналОбменаЗагружен(флаг)); }
    // Brings the log to the program's version (a log older than 6.1.2 loses every
    // "lastEventID") and saves it; true when it was saved.
    bool ОбновитьВерсиюЖурнала();
    // Stores the document: the sealed text written atomically with mode 0600, the previous
    // file kept as "exch_bak.log" when it was a readable log. A text the file already holds
    // (read or written by this program, the file unchanged in size) is not written again. False, with the status bar told
    // why, when nothing could be written (the previous file then stays whole).
    bool СохранитьЖурналОбмена(bool = true);
    // Why the last save wrote nothing; "" after one that succeeded.
    QString ошибкаСохранения() const { return m_ошибкаСохранения; }
    // Why the log is absent after the last load, in one line; "" when it is loaded or was not tried.
    QString причинаОтказа() const { return m_документ ? QString() : m_причинаОтказа; }
    // The log is absent because the secret store has no key for it or cannot give it (a
    // damaged secrets file): opening the window again changes nothing.
    bool отказИзЗаКлюча() const { return !m_документ && m_отказИзЗаКлюча; }
    // The log holds a plan's record and no copy of its present key was saved (nor loaded
    // from a copy): a lost keyring would lose the log.
    bool нужнаКопияКлюча() const;

    // keyRepairLog: a backup that opens is offered in place of the log, then the logs set aside
    // that open under the key in store (earlier logs' backups among them), newest first; when
    // none opens,
    // the unreadable file is moved aside under a dated name and an empty log is begun (a log
    // that did not open under the key in store goes aside as "exch_без_ключа_<date>.log", to be
    // offered back once its key is there). Nothing is deleted. True when the log is available
    // afterwards.
    bool ВосстановитьЖурналОбмена();

    // «Сохранить ключ журнала...»: a copy of the log's key, sealed under a password the user
    // types twice, in a file the user chooses (mode 0600). True when written.
    bool СохранитьКлючЖурнала();
    // «Загрузить ключ журнала...»: a saved copy read back under its password. It becomes the
    // installation's key when the store has none, or when the log opens with it and not with
    // the key in store; logs set aside that open with it are offered back (sealed anew under
    // the installation's key). True when the key was taken or a log came back.
    bool ЗагрузитьКлючЖурнала();
    // Logs set aside that open with `ключ` ("exch_без_ключа_*", and with `всеОтложенные` also
    // "exch_поврежден_*" and the backups of earlier logs "exch_bak_прежний_*"), newest first:
    // each is offered once a session (every time with `всеОтложенные`); the one accepted
    // becomes the log (the log in its place goes aside). True when one came back;
    // `предложено` gets how many were offered.
    bool ВернутьОтложенныеЖурналы(const QByteArray& ключ, bool всеОтложенные, int* предложено = nullptr);

    // The text of the document as it is stored (UTF-8, with its declaration).
    QByteArray текст() const;

private:
    enum class Итог { Пустой, Открыт, НеОткрыт, Поврежден };
    // The document and the text it was parsed in, where its names and values lie: the two
    // live and go together.
    struct Разобранный {
        QByteArray текст;
        pugi::xml_document документ;
    };
    // Opens sealed bytes into a document (opened and parsed in the bytes' own buffer); the
    // outcome says why not.
    // `отпечаток`, when given, gets the fingerprint of the key the bytes opened under.
    static Итог открыть(QByteArray bytes, std::unique_ptr<Разобранный>& документ, QString* отпечаток = nullptr);
    // A missing or empty log file with a backup that opens: the backup is offered before
    // anything is written. True when it became the log.
    bool предложитьКопию(bool файлЕсть);
    // The logs set aside that open under the key in store offered back (ВернутьОтложенныеЖурналы).
    bool вернутьОтложенныйПоКлючу(int* предложено = nullptr);
    // A return of logs set aside is at work (the load that follows it asks again only when the
    // returned log does not open).
    bool m_возвратИдет = false;
    // The save itself (СохранитьЖурналОбмена runs it, and runs it again for a save asked meanwhile).
    bool сохранитьСейчас();
    // The SHA-256 of текст(), the text made piece by piece and never held whole.
    QByteArray хешТекста() const;
    // The log's failure: a message box the first time in a session, the status line after.
    void сообщитьОтказ(const QString& text);
    // Why bytes that did not open under the store's key did not open: the message by cause.
    static QString причинаНеОткрыт();
    void сохранитьКопию();
    // The text the log file holds as this program last read or wrote it (its hash and the file's size).
    void запомнитьЗаписанное(const QByteArray& hash, qint64 size);

    std::unique_ptr<Разобранный> m_документ;
    // The file on disk is a log this program can read (loaded or written by it): only such a
    // file becomes the backup, so a damaged file never replaces a good copy.
    bool m_файлЧитается = false;
    // The box of a log that does not open was shown this session (later ones go to the status line).
    bool m_отказПоказан = false;
    // Logs set aside that were offered back this session and declined.
    QStringList m_отклоненные;
    QString m_ошибкаСохранения;
    // A load or a save is under way: a check or save asked meanwhile (from a window event
    // while the secret store or a question waits) never writes the file itself.
    bool m_загружается = false;
    bool m_сохраняется = false;
    bool m_сохранитьСнова = false;
    // The backup beside a log that was not read from disk belongs to an earlier log: the
    // first write sets it aside under a dated name instead of rotating over it.
    bool m_копияЧужая = false;
    // The name the backup of an earlier log goes aside under ("exch_bak_прежний_<date>.log"),
    // as the question about it told the user; "" when none was told.
    QString m_имяПрежней;
    // That backup does not open under the key in store (lost, or another's): the user is told
    // where it went once a new log is written.
    bool m_прежняяНеОткрылась = false;
    QString m_сообщитьОПрежней;
    // The fingerprint of the key the log was last read or written under.
    QString m_отпечатокКлюча;
    QString m_причинаОтказа;
    bool m_отказИзЗаКлюча = false;
    QByteArray m_хешЗаписанного;
    qint64 m_размерЗаписанного = -1;
    // The length of the text last made, to make room for the next one at once.
    mutable qsizetype m_длинаТекста = 0;
};

// The exchange log file and the copy of its previous state, in the program folder.
QString ПутьЖурналаОбмена();
QString ПутьКопииЖурналаОбмена();

// The empty log.
inline const QString ПустойЖурналОбмена = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><root/>");

// The messages of a log that cannot be opened, by cause, and of one that opens to no log.
inline const QString ЖурналБезКлюча = QStringLiteral(
    "Журнал обмена не открывается: ключ журнала не найден в хранилище паролей (связка ключей или файл паролей "
    "были очищены или заменены). Загрузите сохраненную копию ключа: окно \"Обмен информацией с Росреестром\", "
    "\"Настройки\" - \"Загрузить ключ журнала...\".\r\nФункции отправки запросов на портал Росреестра недоступны.");
inline const QString ЖурналКлючНеПрочитан = QStringLiteral(
    "Журнал обмена не открывается: ключ журнала не удалось прочитать из хранилища паролей. %1"
    "\r\nФункции отправки запросов на портал Росреестра недоступны.");
inline const QString ЖурналНеОткрыт = QStringLiteral(
    "Журнал обмена не открывается: файл журнала поврежден или зашифрован другим ключом. Загрузите сохраненную "
    "копию ключа (\"Настройки\" - \"Загрузить ключ журнала...\") или восстановите журнал (\"Настройки\" - "
    "\"Восстановить лог\").\r\nФункции отправки запросов на портал Росреестра недоступны.");
inline const QString ЖурналНеПрочитан = QStringLiteral(
    "Не удалось прочитать файл журнала обмена \"%1\". Подробности: %2\r\nФункции отправки запросов на портал "
    "Росреестра недоступны.");
// The log cannot be saved while the secret store cannot give (or take) its key.
inline const QString ЖурналНельзяСохранить = QStringLiteral(
    "Ключ журнала обмена не удалось прочитать из хранилища паролей: %1\r\nПока это так, журнал обмена нельзя "
    "сохранить, и новый журнал не начат. Сначала загрузите сохраненную копию ключа (\"Настройки\" - \"Загрузить ключ "
    "журнала...\") или, если копии нет, введите пароль портала заново (окно \"Настройки\", вкладка \"Отправка\"): "
    "поврежденный файл паролей будет сохранен под другим именем, и начнется новый.");
// A new log began beside a backup that does not open under the key in store: the backup's date
// and the name it was set aside under.
inline const QString ЖурналНовыйКопияОтложена = QStringLiteral(
    "Журнал обмена не найден или пуст, а его резервная копия от %1 не открывается ключом журнала, который есть сейчас "
    "(ключ утерян или заменен). Начат новый журнал обмена; копия сохранена под именем \"%2\". Загрузите "
    "сохраненную копию ключа (\"Настройки\" - \"Загрузить ключ журнала...\"): журнал из этой копии будет предложен "
    "для возврата.");
// A damaged secrets file is set aside when the key is written into a new one: the portal's
// password it held must be typed again.
inline const QString ПарольПорталаЗаново = QStringLiteral(
    "\r\nПоврежденный файл паролей будет сохранен под другим именем, и начнется новый: пароль портала нужно "
    "будет ввести заново (окно \"Настройки\", вкладка \"Отправка\").");
inline const QString ПарольПорталаВвестиЗаново = QStringLiteral(
    "Введите заново пароль портала (окно \"Настройки\", вкладка \"Отправка\"): он хранился в поврежденном файле "
    "паролей.");
inline const QString ЖурналПоврежден = QStringLiteral(
    "Поврежден файл модуля отправки. Функции отправки запросов на портал Росреестра недоступны.\r\n"
    "Попробуйте закрыть и снова открыть программу.");

// The setting (section "Settings") holding the fingerprint of the last key a copy was made of.
inline const QString КлючКопииКлючаЖурнала = QStringLiteral("МПКопияКлючаЖурнала");
// The fingerprint of a key as that setting holds it.
QString ОтпечатокКлючаЖурнала(const QByteArray& ключ);

// A copy of the log's key as «Сохранить ключ журнала...» writes it: a mark, the salt and the
// key sealed under a key made of the password; and the key read back (nothing for another
// file or a wrong password).
QByteArray ЗапечататьКопиюКлюча(const QByteArray& ключ, const QString& пароль);
std::optional<QByteArray> ВскрытьКопиюКлюча(const QByteArray& копия, const QString& пароль);
// Whether the bytes are a copy of the log's key at all.
bool ЭтоКопияКлюча(const QByteArray& bytes);

// `РасшифроватьСтрокуЖурнала`: the text of the sealed log bytes; "" for empty bytes, "N" when
// they do not open under this installation's key.
QString РасшифроватьСтрокуЖурнала(const QByteArray& зашифровано);
