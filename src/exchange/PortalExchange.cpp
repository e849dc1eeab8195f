/*
 * Sends packages and requests to the portal, refreshes their states and documents, and deletes
 * entries, keeping the exchange log in step. The log is one shared pugixml tree: a command makes
 * sure it is loaded, finds the selected node, writes the portal's answer into attributes of that
 * node and then saves the tree. A refresh gathers its outcome in a Работа, which завершить turns
 * into a save and a closing message. Node handles point into the live tree, so one whose node was
 * removed must not be used again.
 */
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "exchange/PortalExchange.h"

#include "exchange/ExchangeLog.h"
#include "exchange/PackageRecords.h"
#include "exchange/FileDecryption.h"
#include "exchange/PackageList.h"
#include "exchange/PortalClient.h"
#include "exchange/SendingSettings.h"
#include "app/Protocols.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"

namespace ОбменСПорталом {

namespace {

// The format of the dates this code writes to the log. Changing it would leave old and new entries
// written differently in the same log.
const char* const ФорматДаты = "dd.MM.yyyy HH:mm:ss";

QString сейчас() { return QDateTime::currentDateTime().toString(QString::fromLatin1(ФорматДаты)); }

// A missing attribute, or a null node, reads as an empty string, so callers test for emptiness and
// need no separate check for presence.
QString атрибут(const pugi::xml_node& n, const char* name) { return QString::fromUtf8(n.attribute(name).value()); }

// The node is passed by value, but a pugixml node is only a handle, so the write reaches the log
// itself. On a null node nothing is written and nothing fails.
void установить(pugi::xml_node n, const char* name, const QString& value) {
    // Reusing the attribute keeps names unique: append_attribute on its own would add a second one
    // of the same name.
    pugi::xml_attribute a = n.attribute(name);
    if (!a)
        a = n.append_attribute(name);
    a.set_value(value.toUtf8().constData());
}

// A selection without a status line of its own falls back to the program's common one, so the text
// is shown in either case.
void сообщить(const ВыборОбмена& выбор, const QString& текст) {
    if (выбор.статус)
        выбор.статус(текст);
    else
        statusSink().showStatus(текст);
}

// Null when no document is loaded. Reads from a null node are then empty and writes are lost
// silently, which is why the commands call журналДоступен first.
pugi::xml_node корень() {
    pugi::xml_document* d = ЖурналОбмена::общий().документ();
    return d ? d->child("root") : pugi::xml_node();
}

void отметитьИзменение() { установить(корень(), "date_change", сейчас()); }

// The portal's date-time as the log writes it, and the fraction of its seconds.
void записатьВремя(pugi::xml_node zip, const QString& iso) {
    // With no time from the portal the present moment is written, and "sec" is then empty.
    const QDateTime t = iso.isEmpty() ? QDateTime::currentDateTime() : РазобратьДату(iso);
    установить(zip, "datet", t.toString(QString::fromLatin1(ФорматДаты)));
    // Takes just the digits that follow the first dot: "10:20:30.125Z" gives "125", as the loop
    // stops at "Z". Without a dot the index is -1, the loop does not run and "sec" is cleared, so
    // no fraction of an earlier answer remains.
    const qsizetype dot = iso.indexOf(u'.');
    QString sec;
    for (qsizetype i = dot + 1; dot >= 0 && i < iso.size() && iso[i].isDigit(); ++i)
        sec += iso[i];
    установить(zip, "sec", sec);
}

// The state of the answer on the package (or request); true when something shown changed.
bool записатьСостояние(pugi::xml_node zip, const СостояниеНаПортале& с) {
    // Compared before the writes below, which would make both sides equal. The date and "typereq"
    // are left out, so an answer that differs only in these does not mark the entry as new.
    const bool изменилось = атрибут(zip, "status") != с.status || атрибут(zip, "statuscode") != с.statuscode ||
                            атрибут(zip, "textst") != с.textst || атрибут(zip, "num") != с.num;
    установить(zip, "status", с.status);
    установить(zip, "textst", с.textst);
    установить(zip, "num", с.num);
    установить(zip, "statuscode", с.statuscode);
    // An answer that does not name the request type keeps the one already recorded.
    if (!с.typereq.isEmpty())
        установить(zip, "typereq", с.typereq);
    записатьВремя(zip, с.date);
    return изменилось;
}

// Marks the node and its nearest ancestor whose name ends in "files", such as the plan's
// "vmrfiles" record, so that the plan stands out as well. A request kept in the log's own
// container has no such ancestor, and only the request is marked.
void отметитьНовое(pugi::xml_node узел) {
    установить(узел, "new", QStringLiteral("1"));
    for (pugi::xml_node p = узел.parent(); p; p = p.parent())
        if (QString::fromUtf8(p.name()).endsWith(QStringLiteral("files"))) {
            установить(p, "new", QStringLiteral("1"));
            break;
        }
}

bool журналДоступен(const ВыборОбмена& выбор) {
    if (ЖурналОбмена::общий().ЖурналОбменаЗагружен(true))
        return true;
    сообщить(выбор, QStringLiteral("Не удалось открыть лог отправок. Попробуйте заново открыть окно отправок."));
    return false;
}

bool сохранить() { return ЖурналОбмена::общий().СохранитьЖурналОбмена(true); }

// One refresh run: what it works on and what it has gathered for завершить. The first three
// members are references, so the selection, the receiving state and the settings must outlive the
// run.
struct Работа {
    const ВыборОбмена& выбор;
    СостояниеПолучения& получение;
    const НастройкиПортала& настройки;
    // Tells завершить that the tree holds something to save, even when the run ended in an error.
    bool изменен = false;
    QString ошибка;
    // Answers refused because they named another application than the one asked about.
    QStringList чужиеОтветы;

    // One package or request: its state, then the documents not yet received.
    bool обновить(pugi::xml_node zip, bool всеДокументы) {
        const QString num = атрибут(zip, "num");
        // An entry without a number cannot be asked about. That counts as success, so that a
        // refresh of everything goes on to the next entry.
        if (num.isEmpty())
            return true;
        сообщить(выбор, QStringLiteral("Идет обновление заявки № %1...").arg(num));
        const ИтогПортала<СостояниеНаПортале> ответ = клиентПортала().состояние(num, настройки);
        // False ends the whole run. The text is kept in ошибка, and завершить shows it once.
        if (!ответ.успех) {
            ошибка = ответ.ошибка;
            return false;
        }
        if (ответ.значение.num != num) {
            // An answer about another application says nothing of this one: its number and
            // state stay as they are (taking the other number would make the package another one).
            const QString строка = QStringLiteral("Портал ответил на запрос о заявке № %1 сведениями о заявке № %2: "
                                                  "ответ не записан.")
                                       .arg(num, ответ.значение.num.isEmpty() ? QStringLiteral("(без номера)")
                                                                              : ответ.значение.num);
            чужиеОтветы << строка;
            сообщить(выбор, строка);
            return true;
        }
        if (записатьСостояние(zip, ответ.значение))
            отметитьНовое(zip);
        // Set before the documents are fetched: if one of them fails, the state already written is
        // still saved. It is set for an unchanged state too, because the time was rewritten.
        изменен = true;
        for (const QString& id : ответ.значение.документы) {
            // A normal refresh fetches just the missing documents, while всеДокументы asks for
            // each of them again.
            if (!всеДокументы && получен(zip, id))
                continue;
            const ИтогПортала<ДокументПортала> документ = клиентПортала().документ(num, id, настройки);
            if (!документ.успех) {
                ошибка = документ.ошибка;
                return false;
            }
            pugi::xml_document разбор;
            разбор.load_buffer(документ.значение.ответ.constData(), size_t(документ.значение.ответ.size()));
            const QString имя = документ.значение.имяФайла;
            // The ".enc" ending of the file name, in either letter case, decides whether the saved
            // file is also decrypted: "a.xml.ENC" is, "a.xml" is not.
            const QString итог =
                СохранитьПолученныйДокумент(разбор, документ.значение.binary, имя, zip,
                                            имя.endsWith(QStringLiteral(".enc"), Qt::CaseInsensitive), получение);
            // Empty means that nothing was stored. No receipt gets this id, so the next refresh
            // asks for the document again.
            if (итог.isEmpty())
                continue;
            // The receipt just written is the package's first child: it remembers the portal's
            // document, so the next refresh does not fetch it again.
            установить(zip.first_child(), "sid", id);
            отметитьНовое(zip);
            сообщить(выбор, итог);
        }
        return true;
    }

    // A document counts as received only while its file is still on disk: if the user deleted or
    // moved the file, the next refresh fetches it again.
    static bool получен(const pugi::xml_node& zip, const QString& id) {
        for (pugi::xml_node r = zip.child("receipt"); r; r = r.next_sibling("receipt"))
            if (атрибут(r, "sid") == id && QFileInfo::exists(атрибут(r, "sfile")))
                return true;
        return false;
    }
};

bool обновитьВсе(Работа& работа, bool всеДокументы) {
    pugi::xml_node root = корень();
    QVector<pugi::xml_node> узлы;
    // The leading "//" searches the whole log, not just below the root node. It finds packages
    // already sent and the requests of both kinds wherever they stand; a "zip" outside a "send" is
    // not asked about.
    for (const pugi::xpath_node& n : root.select_nodes("//send/zip | //requestGRP | //requestGKN"))
        узлы.append(n.node());
    // The nodes were collected beforehand because обновить adds and moves receipts inside them.
    // The first error stops the run; entries refreshed before it keep their new state.
    for (const pugi::xml_node& n : узлы)
        if (!работа.обновить(n, всеДокументы))
            return false;
    return true;
}

void отказ(const QString& текст, MessageIcon icon = MessageIcon::Warning) {
    prompter().message(текст, MessageButtons::Ok, icon);
}

// The settings of a send, or nothing after the refusal was shown.
std::optional<НастройкиПортала> настройкиОтправки() {
    const ПроверкаОтправки проверка = НастройкиОтправкиПакета();
    // A filled отказ means the check failed. The message is shown here, so callers only have to
    // stop and must not report it a second time.
    if (!проверка.отказ.isEmpty()) {
        отказ(проверка.отказ);
        return std::nullopt;
    }
    return проверка.настройки;
}

// After a run: the log's update time, its change, the save, one line on how it went.
bool завершить(Работа& работа, bool успех, const QString& готово) {
    // "date_update" moves only after a complete run, so it tells when the entries were last
    // refreshed without an error.
    if (успех)
        установить(корень(), "date_update", сейчас());
    // A run that failed halfway is saved as well, if it had already written at least one state.
    if (работа.изменен || успех) {
        отметитьИзменение();
        сохранить();
    }
    QString итог = готово;
    // Refused answers do not make the run fail. They go line by line into a protocol file, and the
    // closing message gives their number with the path of that file, or with the reason it could
    // not be written.
    if (!работа.чужиеОтветы.isEmpty()) {
        QString error;
        const QString протокол = ЗаписатьПротоколОперации(
            QStringLiteral("Протокол обновления с портала.txt"),
            QStringLiteral("Ответы портала Росреестра, не записанные в журнал обмена"), работа.чужиеОтветы, &error);
        итог += QStringLiteral(" Ответов о других заявках не записано: %1 (%2).")
                    .arg(работа.чужиеОтветы.size())
                    .arg(протокол.isEmpty() ? QStringLiteral("протокол не записан: ") + error
                                            : QStringLiteral("см. протокол \"%1\"").arg(QDir::toNativeSeparators(протокол)));
    }
    if (!успех)
        отказ(работа.ошибка, MessageIcon::Critical);
    else
        сообщить(работа.выбор, итог);
    // True after a failure too if states were written before it, since the trees then show old
    // data.
    return работа.изменен || успех;
}

}  // namespace

// The selection's record, made when missing, with the plan file's last change.
pugi::xml_node записьПланаСоздать(const ВыборОбмена& выбор) {
    const QString& путьПлана = выбор.путьПлана;
    pugi::xml_node запись = ЗаписьВыбора(выбор);
    if (!запись) {
        запись = корень().append_child("vmrfiles");
        установить(запись, "path", путьПлана);
    }
    // A plan file that no longer exists leaves the recorded date as it was.
    const QFileInfo plan(путьПлана);
    if (plan.exists())
        установить(запись, "date_change", plan.lastModified().toString(QString::fromLatin1(ФорматДаты)));
    return запись;
}

pugi::xml_node ЗаписьПлана(const QString& путьПлана) {
    // Without this test an empty path would match the first record that lacks a "path" attribute,
    // because a missing attribute reads as empty.
    if (путьПлана.isEmpty())
        return {};
    for (pugi::xml_node r = корень().child("vmrfiles"); r; r = r.next_sibling("vmrfiles"))
        if (атрибут(r, "path") == путьПлана)
            return r;
    return {};
}

// The index is tried first because it tells apart records that the path alone might confuse. If
// another record has moved to that index, its path differs and the result is null; there is no
// fallback to a search by path, so a command cannot act on the wrong plan. The search by path
// serves selections without an index.
pugi::xml_node ЗаписьВыбора(const ВыборОбмена& выбор) {
    pugi::xml_document* d = ЖурналОбмена::общий().документ();
    if (!d || выбор.путьПлана.isEmpty())
        return {};
    if (выбор.номерЗаписи >= 0) {
        // The window's record; one whose path changed since the window listed it is no longer the selection.
        const pugi::xml_node запись = ЗаписьПланаПоНомеру(*d, выбор.номерЗаписи);
        return запись && атрибут(запись, "path") == выбор.путьПлана ? запись : pugi::xml_node();
    }
    return ЗаписьПлана(выбор.путьПлана);
}

pugi::xml_node ВыбранныйЭлемент(const ВыборОбмена& выбор) {
    const pugi::xml_node запись = ЗаписьВыбора(выбор);
    const pugi::xml_node контейнер = ДочернийПоПозиции(запись, выбор.позицияКонтейнера);
    // With no element position the container itself is the result, so callers must check the name
    // of the node they get.
    if (!контейнер || выбор.позицияЭлемента < 0)
        return контейнер;
    return ДочернийПоПозиции(контейнер, выбор.позицияЭлемента);
}

// The address is tested first, so the log is not touched while the address is unsuitable.
bool Доступны() {
    return АдресHttpsДопустим(АдресПортала()) && ЖурналОбмена::общий().ЖурналОбменаЗагружен(true);
}

// Covers the address alone. An empty result does not promise that Доступны is true, since the log
// may still fail to load.
QString ПочемуНедоступны() {
    const QString адрес = АдресПортала();
    if (адрес.isEmpty())
        return QStringLiteral("Адрес портала Росреестра не указан (окно \"Настройки\", вкладка \"Отправка\"): "
                              "отправка и обновление недоступны.");
    if (!АдресHttpsДопустим(адрес))
        // Shown without an account that may stand in it.
        return QStringLiteral("Портал Росреестра доступен только по https: адрес \"%1\" не подходит (он должен "
                              "начинаться с \"https://\" и не содержать имени и пароля). Отправка и обновление недоступны.")
            .arg(QUrl(адрес).toDisplayString(QUrl::RemoveUserInfo));
    return {};
}

namespace {

// The package a send takes: the formed or queued one selected, else the plan's own; its entry of
// the log where it has one.
struct ПакетОтправки {
    QString путь;
    pugi::xml_node вОчереди;     // a queued package, which the send takes out of the queue
    pugi::xml_node сформирован;  // the log's entry of a formed package
};

// Starts from the plan's own archive and lets the selected node replace it. A "file" holds its
// path as text, a "zip" in its "filezip" attribute. Only a "zip" inside "plan" is a queued
// package; one inside "send" has already gone, so with it selected the plan's archive is taken, as
// with no package selected.
ПакетОтправки пакетОтправки(const ВыборОбмена& выбор) {
    ПакетОтправки пакет;
    const pugi::xml_node выбран = ВыбранныйЭлемент(выбор);
    пакет.путь = выбор.путьZip.trimmed();
    if (выбран && QString::fromUtf8(выбран.name()) == u"file") {
        пакет.путь = QString::fromUtf8(выбран.text().get()).trimmed();
        пакет.сформирован = выбран;
    } else if (выбран && QString::fromUtf8(выбран.name()) == u"zip" &&
               QString::fromUtf8(выбран.parent().name()) == u"plan") {
        пакет.путь = атрибут(выбран, "filezip").trimmed();
        пакет.вОчереди = выбран;
    } else if (const pugi::xml_node запись = ЗаписьВыбора(выбор)) {
        // Looks for the log's entry of the plan's archive, so that a mark made when it was formed
        // is still found although the entry itself is not selected. With several equal paths the
        // last one is kept.
        for (pugi::xml_node file = запись.child("file"); file; file = file.next_sibling("file"))
            if (QString::fromUtf8(file.text().get()).trimmed() == пакет.путь)
                пакет.сформирован = file;
    }
    return пакет;
}

// A formed package marked as made despite a warning (a document that does not match the plan),
// or an archive whose document names other files than it holds (as an earlier build made some):
// sent only after the user's «Да», «Нет» the default.
bool отправлятьОтмеченный(const ВыборОбмена& выбор, const ПакетОтправки& пакет, const ОтметкаПакета& отметка) {
    const auto всеРавно = [](const QString& question) {
        return prompter().message(question, MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::No) == Answer::Yes;
    };
    const QString имя = QFileInfo(пакет.путь).fileName();
    // There are up to two questions, one for the mark and one for the mismatch. A «Нет» to the
    // first skips the second, and either «Нет» cancels the send. A package with neither passes
    // without a question.
    if ((!отметка.выбор.isEmpty() &&
         !всеРавно(QStringLiteral("ZIP-архив \"%1\" сформирован по выбору пользователя несмотря на "
                                  "предупреждение:\r\n%2\r\nОтправлять такой архив не следует: выгрузите "
                                  "межевой план в XML заново, подпишите и снова создайте архив. Все равно "
                                  "отправить?")
                       .arg(имя, отметка.выбор))) ||
        (!отметка.архив.несоответствия.isEmpty() &&
         !всеРавно(QStringLiteral("ZIP-архив \"%1\" не совпадает со своим электронным документом:\r\n%2\r\nТакой "
                                  "архив не будет принят. Все равно отправить?")
                       .arg(имя, отметка.архив.несоответствия.join(QStringLiteral("\r\n")))))) {
        сообщить(выбор, QStringLiteral("ZIP-архив не отправлен."));
        return false;
    }
    return true;
}

// The sent package recorded: the plan's record (made when missing), its first "send", the package
// first; a queued package leaves the queue and the formed ones their list.
void записатьОтправку(const ВыборОбмена& выбор, const ПакетОтправки& пакет, const QFileInfo& info,
                      const СостояниеНаПортале& состояние, const НастройкиПортала& настройки) {
    pugi::xml_node запись = записьПланаСоздать(выбор);
    pugi::xml_node send = запись.child("send");
    if (!send)
        send = запись.append_child("send");
    // insert_child_before needs an existing sibling, so the first package of an empty "send" is
    // appended instead.
    pugi::xml_node zip = send.first_child() ? send.insert_child_before("zip", send.first_child()) : send.append_child("zip");
    установить(zip, "filezip", info.absoluteFilePath());
    записатьСостояние(zip, состояние);
    установить(zip, "date_o", сейчас());
    установить(zip, "sert", настройки.сертификат);
    установить(zip, "login", настройки.логин);
    отметитьНовое(zip);
    if (пакет.вОчереди)
        пакет.вОчереди.parent().remove_child(пакет.вОчереди);
    // Drops every formed package of the plan, not just the one sent. The first "file" is looked up
    // anew each time because the previous one has just been destroyed.
    while (pugi::xml_node file = запись.child("file"))
        запись.remove_child(file);
    отметитьИзменение();
}

}  // namespace

// The checks run from the cheapest to those that ask the user, and nothing is written to the log
// until the portal has accepted the package. Each exit before that returns false.
bool Отправить(const ВыборОбмена& выбор, СостояниеПолучения& получение) {
    if (!журналДоступен(выбор))
        return false;
    const std::optional<НастройкиПортала> настройки = настройкиОтправки();
    if (!настройки)
        return false;
    const ПакетОтправки пакет = пакетОтправки(выбор);
    if (выбор.путьПлана.isEmpty()) {
        отказ(QStringLiteral("Отправка невозможна: не выбран межевой план."), MessageIcon::Critical);
        return false;
    }
    if (пакет.путь.isEmpty()) {
        отказ(НетZipАрхива, MessageIcon::Critical);
        return false;
    }
    const QFileInfo info(пакет.путь);
    QString error;
    // The file is read once, and the same bytes are checked and then sent, so a change on disk in
    // between cannot slip past the check. A missing path or a folder gives no bytes and ends in
    // the refusal below.
    const std::optional<QByteArray> bytes = info.isFile() ? ПрочитатьФайлБайты(пакет.путь, &error) : std::nullopt;
    if (!bytes) {
        отказ(QStringLiteral("Отправка невозможна: ZIP-архив \"%1\" не найден или не читается.").arg(пакет.путь),
              MessageIcon::Critical);
        return false;
    }
    // What goes is what was checked: the bytes read are checked entry by entry and against their
    // own document, the same check as the list's and the panel's. An archive it refuses does not go.
    const ОтметкаПакета отметка = ОтметкаПакетаЖурнала(пакет.сформирован, *bytes, пакет.путь, выбор.путьПлана);
    if (отметка.отказ()) {
        отказ(QStringLiteral("Отправка невозможна: ZIP-архив \"%1\" не годится для отправки.\r\n%2")
                  .arg(info.fileName(), отметка.архив.отказы.join(QStringLiteral("\r\n"))),
              MessageIcon::Critical);
        сообщить(выбор, QStringLiteral("ZIP-архив не отправлен."));
        return false;
    }
    if (!отправлятьОтмеченный(выбор, пакет, отметка))
        return false;
    сообщить(выбор, QStringLiteral("Идет отправка ZIP-архива \"%1\"...").arg(info.fileName()));
    const ИтогПортала<СостояниеНаПортале> ответ = клиентПортала().отправитьПакет(info.fileName(), *bytes, *настройки);
    // A failed send leaves the log as it was: a queued or formed package keeps its place and can
    // be sent again.
    if (!ответ.успех) {
        отказ(ответ.ошибка, MessageIcon::Critical);
        сообщить(выбор, QStringLiteral("ZIP-архив не отправлен."));
        return false;
    }
    записатьОтправку(выбор, пакет, info, ответ.значение, *настройки);
    if (!сохранить()) {
        // Sent, but the log holds it in memory only: the user must know before closing the program.
        отказ(QStringLiteral("ZIP-архив \"%1\" отправлен, номер заявки: %2. Но журнал обмена не сохранен (%3): "
                             "сведения об отправке записаны только в памяти и будут потеряны при закрытии программы. "
                             "Устраните причину и обновите сведения командой \"Обновить все\".")
                  .arg(info.fileName(), ответ.значение.num, ЖурналОбмена::общий().ошибкаСохранения()),
              MessageIcon::Critical);
        сообщить(выбор, QStringLiteral("ZIP-архив \"%1\" отправлен, но журнал обмена не сохранен.").arg(info.fileName()));
        // Still true: the log in memory has the new entry, and the window must list it. The
        // automatic refresh below is not started in this case.
        return true;
    }
    сообщить(выбор, QStringLiteral("ZIP-архив \"%1\" отправлен. Номер заявки: %2.").arg(info.fileName(), ответ.значение.num));
    // The refresh's result is not needed: the send has already changed the log, so the answer is
    // true whatever the refresh brings.
    if (SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПОбновление")) == u"1")
        Обновить(Обновление::Все, выбор, получение);
    return true;
}

// Refreshes the selected entry or all of them. Both ways fill one Работа and end in завершить,
// which does the saving and reporting.
bool Обновить(Обновление вид, const ВыборОбмена& выбор, СостояниеПолучения& получение) {
    if (!журналДоступен(выбор))
        return false;
    const std::optional<НастройкиПортала> настройки = настройкиОтправки();
    if (!настройки)
        return false;
    Работа работа{выбор, получение, *настройки, false, {}, {}};
    if (вид == Обновление::Заявка) {
        const pugi::xml_node zip = ВыбранныйЭлемент(выбор);
        const QString имя = QString::fromUtf8(zip.name());
        // The selection may also point at a container or a formed package, which have no state on
        // the portal. An entry without a number is refused here, while a refresh of everything
        // passes over it silently.
        if (!zip || (имя != u"zip" && имя != u"requestGRP" && имя != u"requestGKN") || атрибут(zip, "num").isEmpty()) {
            отказ(QStringLiteral("Выберите отправленную заявку, у которой есть номер."));
            return false;
        }
        const bool успех = работа.обновить(zip, false);
        return завершить(работа, успех, QStringLiteral("Заявка № %1 обновлена.").arg(атрибут(zip, "num")));
    }
    // Only ВсеСведения asks for documents that are already on disk.
    const bool успех = обновитьВсе(работа, вид == Обновление::ВсеСведения);
    return завершить(работа, успех, QStringLiteral("Обновление завершено."));
}

bool Удалить(const ВыборОбмена& выбор) {
    if (!журналДоступен(выбор))
        return false;
    const pugi::xml_node запись = ЗаписьВыбора(выбор);
    // Without a container position the plan's whole record is the target. With one, it is the
    // element, or the container itself when no element is given.
    const pugi::xml_node элемент = выбор.позицияКонтейнера < 0 ? запись : ВыбранныйЭлемент(выбор);
    if (!элемент) {
        отказ(QStringLiteral("Не выбран элемент списка для удаления."));
        return false;
    }
    const QString имя = QString::fromUtf8(элемент.name());
    QString вопрос;
    // The question names what will go: the plan's path for its record, the archive's file name for
    // a package. Requests and containers get the general wording.
    if (элемент == запись)
        вопрос = QStringLiteral("Удалить из списка межевой план \"%1\" со всеми сведениями об отправке?")
                     .arg(атрибут(запись, "path"));
    else if (имя == u"zip")
        вопрос = QStringLiteral("Удалить из списка ZIP-архив \"%1\"?").arg(QFileInfo(атрибут(элемент, "filezip")).fileName());
    else if (имя == u"file")
        вопрос = QStringLiteral("Удалить из списка ZIP-архив \"%1\"?")
                     .arg(QFileInfo(QString::fromUtf8(элемент.text().get())).fileName());
    else
        вопрос = QStringLiteral("Удалить выбранный элемент из списка?");
    вопрос += QStringLiteral(" Сведения на сервере Росреестра не удаляются.");
    if (prompter().message(вопрос, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return false;
    // The node and all below it are destroyed here, so элемент must not be read after this line.
    // Files on disk are not touched.
    элемент.parent().remove_child(элемент);
    отметитьИзменение();
    сохранить();
    сообщить(выбор, QStringLiteral("Удалено из списка."));
    return true;
}

// The request is written and saved before it is sent, so the user's input survives a failed send.
// For this reason each exit after the log check returns true, whether or not the request was sent.
bool ЗаписатьИОтправитьЗапрос(const QString& вид, const QString& xml, const ВыборОбмена& выбор) {
    if (!журналДоступен(выбор))
        return false;
    // Missing settings do not stop the recording: the refusal has been shown, the request is
    // stored below, and only the sending is skipped.
    const std::optional<НастройкиПортала> настройки = настройкиОтправки();
    pugi::xml_node владелец = выбор.путьПлана.isEmpty() ? корень() : записьПланаСоздать(выбор);
    pugi::xml_node контейнер = владелец.child("request");
    if (!контейнер)
        контейнер = владелец.append_child("request");
    // The kind becomes the element's name, so it must be a valid XML name. обновитьВсе finds only
    // "requestGRP" and "requestGKN"; another kind would not be refreshed.
    pugi::xml_node запрос = контейнер.first_child() ? контейнер.insert_child_before(вид.toUtf8().constData(), контейнер.first_child())
                                                    : контейнер.append_child(вид.toUtf8().constData());
    запрос.text().set(xml.toUtf8().constData());
    установить(запрос, "date", сейчас());
    отметитьНовое(запрос);
    отметитьИзменение();
    сохранить();
    if (!настройки)
        return true;
    const ИтогПортала<СостояниеНаПортале> ответ = клиентПортала().отправитьЗапрос(вид, xml.toUtf8(), *настройки);
    if (!ответ.успех) {
        отказ(ответ.ошибка, MessageIcon::Critical);
        сообщить(выбор, QStringLiteral("Запрос сохранен в списке, но не отправлен."));
        return true;
    }
    // The number arrives only now, and a later refresh needs it. "date" is when the request was
    // recorded, "date_o" when it was sent, hence the second save.
    записатьСостояние(запрос, ответ.значение);
    установить(запрос, "date_o", сейчас());
    отметитьИзменение();
    сохранить();
    сообщить(выбор, QStringLiteral("Запрос отправлен. Номер заявки: %1.").arg(ответ.значение.num));
    return true;
}

}  // namespace ОбменСПорталом
