/*
 * Saves the sub-document in a window: asks about gaps, checks the fields into a protocol, builds
 * the XML text and writes it with the print values to the owner. Сохранение::выполнить runs the
 * steps in order, and a step that returns false ends the save before the owner is touched. The
 * members поврежден, электронные and записано carry the findings of one step to the next, while
 * закрыть tells the caller whether the window may close. СохранитьИЗакрыть and СпроситьСохранение
 * wrap the same save for closing and for the question about unsaved changes.
 */
#include "subdoc/SubdocSave.h"

#include "app/Globals.h"
#include "app/Protocols.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"
#include "subdoc/FragmentText.h"
#include "subdoc/SubdocCrossChecks.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocOwner.h"
#include "subdoc/SubdocValidation.h"
#include "subdoc/SubdocValues.h"
#include "subdoc/SubdocWriter.h"

using О = ОписаниеПоддокумента;

namespace {

// Kinds whose content is judged by its text. Dates of the kind "Дата", check boxes and tables are
// missing here because the methods below test them in their own ways.
const QStringList ТекстовыеВиды{"Текст", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить",
                                "ТекстН", "Расчет", "Комбо", "Выбор", "Пароль"};

const QString НеСохранено = QStringLiteral("Сохранение не выполнено.");
const QString СохраненоВПлане = QStringLiteral("Сведения документа сохранены в плане; план не сохранен");
const QString НастройкиСохранены = QStringLiteral("Настройки сохранены.");
const QString ПоврежденныеЗаменяются =
    QStringLiteral("Сохраненные ранее сведения электронного документа повреждены и будут заменены.");
const QString ПоврежденныеОставлены = QStringLiteral(
    "Сохранено успешно. Сохраненные ранее сведения электронного документа повреждены и оставлены без изменений.");
const QString ПоврежденныеЗаменены =
    QStringLiteral("Сохранено успешно. Поврежденные сведения электронного документа заменены.");

QString очищенное(const QString& t, bool дефис) { return ОчиститьТекстЯчейки(QString(t), дефис); }

// One save of one window. The references reach into the window and the caller's закрыть, so
// changes made by the steps are seen outside at once.
class Сохранение {
public:
    Сохранение(ОкноПоддокумента& окно, bool& закрыть)
        : о(окно.описание), з(окно.значения), окно(окно), закрыть(закрыть),
          контекст{окно.filtrDoc, окно.версияXML, true}, настройки(о.режимНастроек) {}

    // The save's steps in their order; each that stops the save says why in the status bar.
    РезультатСохранения выполнить();

private:
    // The protocol begun, the status shown, the optional fields left empty cleared.
    void начать();
    // The questions before the checks (an empty print field, no electronic data, a damaged
    // stored text replaced): false when the save stops there.
    bool согласовать();
    void отметитьПредставителя();
    // Every field checked into the protocol: false at an error (the protocol offered) or when
    // the user stops.
    bool проверитьПоля();
    // The document written, the cross-checks run: false when a password could not be kept.
    bool записать();
    // The protocol's end; false when the user opens the protocol of the warnings instead.
    bool предупредить();
    // Saved: the states, the status and the window's side files.
    void завершить(bool заменить);
    QString код() const { return о.КодВида.value(0); }
    // A description without an owner counts as not being in the main window.
    bool главноеОкно() const { return о.владелец && о.владелец->главноеОкно(); }
    bool печатное(int d) const { return о.ЗаклИмя(d).startsWith(QStringLiteral("NotXML_")); }
    bool относится(int d) const { return ПолеЗаявителяВыбрано(о, о.ЗаклИмя(d), з.выборЗаявителя); }
    bool заблокировано(int d) const { return ПолеЗапросаБлокируемое(о.ЗаклИмя(d)) && з.заблокированные.contains(d); }
    bool таблицаЗаполнена(int d) const {
        const TextGrid* grid = з.таблица(d);
        return grid && з.доступно(d) && !ТаблицаПустаяДоСтолбца(grid, 90);
    }
    bool естьДанные() const;
    bool просмотр(int& состояние, bool& пустоеПечатное, bool& электронные);
    // `оставитьТекст`: the owner's damaged text stays (no data for the electronic document).
    bool записатьВладельцу(const РезультатЗаписиПоддокумента& записано, bool электронные, bool оставитьТекст);
    // Used where a step refuses to go on: clearing закрыть keeps the window open with the user's
    // entries, and the status bar gives the reason.
    void остановить(const QString& статус) {
        закрыть = false;
        statusSink().showStatus(статус);
    }
    void показатьПротокол();

    О& о;
    ЗначенияПоддокумента& з;
    ОкноПоддокумента& окно;
    bool& закрыть;
    РезультатСохранения результат;
    КонтекстПроверки контекст;
    const bool настройки;
    int режимПротокола = 0;
    bool поврежден = false;
    bool электронные = false;
    РезультатЗаписиПоддокумента записано;
};

// A4: some field holds data.
bool Сохранение::естьДанные() const {
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString id = о.ЗаклИмя(d), вид = о.ЗаклВид(d);
        // Print-only fields count as data as well, so a sub-document with nothing but a print text
        // still goes through the questions of согласовать.
        if (печатное(d)) {
            if (!очищенное(з.значение(d), true).isEmpty())
                return true;
            continue;
        }
        if (id.isEmpty() || !относится(d))
            continue;
        if (ТекстовыеВиды.contains(вид)) {
            // A blocked request field is treated as empty whatever it holds; просмотр does the
            // same.
            const QString value = заблокировано(d) ? QString() : очищенное(з.значение(d), true);
            if (!value.isEmpty() && id != u"Encumbrance/XMLTextNode")
                return true;
        } else if (вид == u"Дата" || вид == u"ГалочкаДа" || вид == u"ГалочкаНет") {
            // A date or a check box counts by being there, whatever its value, unless its id
            // contains "XMLTextNode".
            if (!id.contains(QStringLiteral("XMLTextNode")))
                return true;
        } else if (вид == u"Таблица" && таблицаЗаполнена(d)) {
            return true;
        }
    }
    return false;
}

// A5: the print state, the empty-print-field mark and the electronic data; false when the
// user stopped the save at the question about an empty print field.
bool Сохранение::просмотр(int& состояние, bool& пустоеПечатное, bool& электронные) {
    // The results are coded in состояние: −1 means no print-only field was seen, −2 that at least
    // one is filled, and a value from 0 up is the index of the first empty one. With field 3 empty
    // and field 5 filled it goes from 3 to −2, so a filled field wins in either order.
    bool спрошено = false;
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString id = о.ЗаклИмя(d), вид = о.ЗаклВид(d);
        if (печатное(d) && код() != u"StatementGKN") {
            // A lone "-" is a placeholder and counts as empty here.
            const QString value = очищенное(з.значение(d), false);
            if (!value.isEmpty() && value != u"-") {
                состояние = -2;
                continue;
            }
            // The question comes at the first empty field only, and only under the main window; in
            // a parent editor the gap is noted without asking.
            if (!спрошено) {
                спрошено = true;
                if (главноеОкно()) {
                    const Answer answer = prompter().message(
                        QStringLiteral("Не заполнено обязательное поле для печатного документа \"") + о.ЗаклНадпись(d) +
                            QStringLiteral("\". Продолжить сохранение?"),
                        MessageButtons::YesNo, MessageIcon::Question);
                    if (answer == Answer::No) {
                        остановить(НеСохранено);
                        return false;
                    }
                }
                if (состояние != -2)
                    состояние = d;
            }
            пустоеПечатное = true;
            continue;
        }
        // One filled field settles the matter, so the remaining ones are not examined. The loop
        // still runs on, because print-only fields may follow.
        if (электронные || id.isEmpty() || !относится(d))
            continue;
        if (ТекстовыеВиды.contains(вид)) {
            const QString value = заблокировано(d) ? QString() : очищенное(з.значение(d), false);
            электронные = !value.isEmpty() && value != u"-" && id != u"Encumbrance/XMLTextNode";
        } else if (вид == u"Дата" || вид == u"ГалочкаДа" || вид == u"ГалочкаНет") {
            // For "Parcel" a "ГалочкаДа" box must be ticked to count, while in other kinds its
            // presence is enough.
            if (код() == u"Parcel" && вид == u"ГалочкаДа")
                электронные = з.отмечено(d);
            else
                электронные = !id.contains(QStringLiteral("XMLTextNode"));
        } else if (вид == u"Таблица") {
            электронные = таблицаЗаполнена(d);
        }
    }
    return true;
}

void Сохранение::показатьПротокол() {
    int mode = 3;
    // Reads back the file that the protocol's totals were added to. A missing or empty file, or a
    // window without a display function, shows nothing.
    const std::optional<QString> text = TextFile::readAll(ФайлПротокола(mode));
    if (text && !text->isEmpty() && окно.показатьПротокол)
        окно.показатьПротокол(*text);
}

РезультатСохранения Сохранение::выполнить() {
    начать();
    // A stored text that could not be read is not erased by a save that has nothing to put
    // in its place.
    поврежден = окно.сохраненныйТекстПоврежден && !настройки;
    // Settings are treated as filled with electronic data, so they skip the questions but do pass
    // the checks and the writing.
    const bool данные = настройки || естьДанные();
    электронные = настройки;
    if (данные && !настройки && !согласовать())
        return результат;
    // Without electronic data there is no XML to build, and записано stays as it was initialised.
    if (данные && электронные && (!проверитьПоля() || !записать()))
        return результат;
    // The warnings are put to the user before the owner is written, so that choosing the protocol
    // leaves the owner's values as they were.
    if (!предупредить())
        return результат;
    // False means that there is no new electronic text. The owner's old one is then emptied,
    // except a damaged one, which is kept.
    const bool заменить = данные && электронные;
    if (!настройки && !записатьВладельцу(записано, заменить, поврежден && !заменить))
        return результат;
    завершить(заменить);
    return результат;
}

void Сохранение::начать() {
    // The protocol is begun before any check, since the checks and the totals add to it.
    ЗаписатьПротокол(true, {}, 0, 0, false, false, окно.formname, true, false, режимПротокола);
    statusSink().showStatus(QStringLiteral("Сохранение..."));
    statusSink().repaint();
    // Step 4: these fields are written only when they hold a value.
    if (настройки)
        return;
    static const QHash<QString, QStringList> необязательные{
        {"StatementGKN",
         {"StatementGKN/Statement/AdditionalDocument/NumberRegFolder",
          "StatementGKN/Statement/StatementGKU/GKU/BasisConsideration/Other",
          "StatementGKN/Statement/StatementGKU/Delivery/LinkEmail",
          "StatementGKN/Statement/StatementGKU/Delivery/OKUMFC/NameOKU",
          "StatementGKN/Statement/StatementGKU/Delivery/OKUMFC/AddressMFC",
          "StatementGKN/Statement/StatementGKU/Delivery/Copy/OKUMFC/NameOKUCopy",
          "StatementGKN/Statement/StatementGKU/Delivery/Copy/OKUMFC/AddressMFCCopy",
          "StatementGKN/Statement/StatementGKU/GKUIS/Parcel", "StatementGKN/Statement/StatementGKU/Delivery/XMLTextNode"}},
        {"AttorneyDocument",
         {"AttorneyDocument/GKN1:Quantity/Qua1:Original/@Quantity",
          "AttorneyDocument/GKN1:Quantity/Qua1:Original/@QuantitySheet",
          "AttorneyDocument/GKN1:Quantity/Qua1:Copy/@Quantity",
          "AttorneyDocument/GKN1:Quantity/Qua1:Copy/@QuantitySheet", "AttorneyDocument/Doc4:AppliedFile/@Name"}},
        {"AppliedDocument",
         {"AppliedDocument/Quantity/Qua1:Original/@Quantity", "AppliedDocument/Quantity/Qua1:Original/@QuantitySheet",
          "AppliedDocument/Quantity/Qua1:Copy/@Quantity", "AppliedDocument/Quantity/Qua1:Copy/@QuantitySheet",
          "AppliedDocument/Doc4:AppliedFile/@Name"}}};
    // The list is chosen by the section of record 0. Any other section gets an empty list from the
    // hash, and the loop does nothing.
    for (const QString& id : необязательные.value(о.ЗаклРаздел(0)))
        о.установитьЭлемент(о.НомерЗакладки(id), О::sXMLOM, {});
}

// Works on the result of просмотр. The questions depend on whether the owner is the main window or
// a parent editor, and each refusal goes through остановить.
bool Сохранение::согласовать() {
    int состояние = -1;
    bool пустоеПечатное = false;
    if (!просмотр(состояние, пустоеПечатное, электронные))
        return false;
    // In a parent editor a print text without electronic data cannot be saved, so this is a
    // message and not a question.
    if (!главноеОкно() && состояние == -2 && !электронные) {
        prompter().message(QStringLiteral("Не удалось сохранить документ, так как не заполнены сведения для "
                                          "электронного документа."),
                           MessageButtons::Ok, MessageIcon::Warning);
        остановить(НеСохранено);
        return false;
    }
    // Under the main window the user may save the print text alone. The question is left out for a
    // damaged text, which such a save does not replace.
    if (главноеОкно() && состояние == -2 && !электронные && !поврежден &&
        prompter().message(QStringLiteral("Не заполнены сведения для электронного документа. Продолжить "
                                          "сохранение?"),
                           MessageButtons::OkCancel, MessageIcon::Question) == Answer::Cancel) {
        остановить(НеСохранено);
        return false;
    }
    if (поврежден && электронные) {
        statusSink().showStatus(ПоврежденныеЗаменяются);
        // Replacing the damaged text loses it, so the default answer is No and anything but a
        // clear Yes stops the save.
        if (prompter().message(ВопросЗаменыПоврежденных, MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::No) !=
            Answer::Yes) {
            остановить(НеСохранено);
            return false;
        }
    }
    // Electronic data with no print text at all: the first empty print-only field gets a standard
    // text, so that the printed document is not left blank there.
    if (состояние >= 0 && пустоеПечатное && электронные)
        з.установить(состояние, ТекстДобавленыСведения);
    return true;
}

// Step 9: whether a representative's field of a declarant is filled.
void Сохранение::отметитьПредставителя() {
    if (код() != u"Declarant" || о.ЗаявительСхемы03)
        return;
    // One filled field with "Agent" in its id is enough. The flag is changed in контекст, which
    // ПроверитьДокумент receives for every field, so this must run before the checks.
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString вид = о.ЗаклВид(d);
        if (!о.ЗаклИмя(d).contains(QStringLiteral("Agent")) || (!ТекстовыеВиды.contains(вид) && вид != u"Таблица"))
            continue;
        if (!очищенное(з.значение(d), true).isEmpty()) {
            контекст.нетСведенийПредставителя = false;
            return;
        }
    }
}

bool Сохранение::проверитьПоля() {
    // Step 9: the representative, then every field.
    отметитьПредставителя();
    // All fields are checked before the count is looked at, so that the protocol lists every error
    // and not just the first.
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString id = о.ЗаклИмя(d), вид = о.ЗаклВид(d);
        // Left out are the print-only fields, the branches of a declarant's kind that is not
        // chosen, and the dates and check boxes, which are neither text kinds nor tables.
        if (id.isEmpty() || печатное(d) || !относится(d) || (!ТекстовыеВиды.contains(вид) && вид != u"Таблица"))
            continue;
        if (заблокировано(d))
            continue;
        if (id == u"Requests_GZK_Realty/ReqRegFolder" && !очищенное(з.значение(d), true).isEmpty() &&
            prompter().message(QStringLiteral("Поле \"") + о.ЗаклНадпись(d) +
                                   QStringLiteral("\" заполнено. В этом случае сформируется заявление о "
                                                  "представлении дополнительных документов на кадастровый учет. "
                                                  "Продолжить сохранение?"),
                               MessageButtons::YesNo, MessageIcon::Question) == Answer::No)
            return false;
        ПроверитьДокумент(о, з, d, контекст);
    }
    if (ЧислоОшибок == 0)
        return true;
    // The totals go into the file of mode 3, the same one that показатьПротокол reads, and
    // therefore have to be written before the protocol is offered.
    TextFile::appendLines(ФайлПротокола(режимПротокола = 3), КонецПротокола(ЧислоОшибок, ЧислоПредупреждений));
    if (prompter().message(QStringLiteral("При сохранении в введенных данных обнаружены критические ошибки. "
                                          "\"ОК\" - открыть протокол ошибок."),
                           MessageButtons::OkCancel, MessageIcon::Question) == Answer::Ok)
        показатьПротокол();
    остановить(QStringLiteral("Сохранение не выполнено. Обнаружены ошибки."));
    return false;
}

bool Сохранение::записать() {
    // The result is kept in the member because записатьВладельцу needs its text later and
    // завершить its messages about the secret store.
    записано = ЗаписатьПоддокумент(о, з);
    результат.замечания += записано.замечания;
    // A password the secret store refused: the dialog stays open with it, so that the
    // user may try again or clear it.
    if (!записано.ошибкиСекретов.isEmpty()) {
        statusSink().showStatus(QStringLiteral("Сохранение не выполнено. Пароль не сохранен."));
        prompter().message(записано.ошибкиСекретов.join(QStringLiteral("\r\n")), MessageButtons::Ok,
                           MessageIcon::Warning);
        закрыть = false;
        return false;
    }
    // Comes after the writing because it needs the list списокСмежных that the writing produced,
    // and before предупредить, which looks at the counts.
    ПерекрестныеПроверки(о, з, электронные, главноеОкно(), записано.списокСмежных, окно.версияXML);
    return true;
}

bool Сохранение::предупредить() {
    // Warnings alone also close the protocol with totals; with neither errors nor warnings no
    // totals are added.
    if (ЧислоОшибок > 0 || ЧислоПредупреждений > 0)
        TextFile::appendLines(ФайлПротокола(режимПротокола = 3), КонецПротокола(ЧислоОшибок, ЧислоПредупреждений));
    if (ЧислоПредупреждений < 1)
        return true;
    // The buttons say what they do; the protocol is shown whichever is pressed.
    const Answer answer = prompter().messageNamed(
        QStringLiteral("При сохранении в введенных данных сформированы предупреждения. Предупреждения не являются "
                       "ошибками, они выдаются, если есть сомнения (несоответствия) в правильности введенной "
                       "информации. \"Открыть протокол\" - не сохранять и открыть протокол ошибок, \"Сохранить\" - "
                       "продолжить сохранение (протокол тоже будет открыт)."),
        MessageButtons::OkCancel, {QStringLiteral("Открыть протокол"), QStringLiteral("Сохранить")},
        MessageIcon::Question, Answer::Ok);
    показатьПротокол();
    // The meaning of the buttons is the reverse of the usual one: Ok is the button "Открыть
    // протокол" and gives up the save, while Cancel is "Сохранить" and goes on. Exchanging the
    // captions without this test would turn the user's choice round.
    if (answer == Answer::Ok) {
        остановить(QStringLiteral("Сохранение отменено. Сформированы предупреждения."));
        return false;
    }
    return true;
}

void Сохранение::завершить(bool заменить) {
    результат.сохранено = true;
    // Reached only after every step has succeeded, so a stopped save leaves the mark of unsaved
    // changes standing.
    з.изменен = false;
    // The window stops treating the stored text as damaged only when a new one has taken its
    // place; a kept text stays marked for the next save.
    if (поврежден)
        окно.сохраненныйТекстПоврежден = !заменить;
    // Saved into a field of the plan, the plan itself is not yet written to its file.
    const SubdocOwner* владелец = о.владелец ? о.владелец : окно.открывший;
    // The settings are the program's, not the plan's: the plan's own unsaved state stays as it was.
    const QString сохранено = настройки                                     ? НастройкиСохранены
                              : владелец && владелец->главноеОкно() ? СохраненоВПлане
                                                                    : QStringLiteral("Сохранено успешно.");
    // The outcome of a damaged text comes before the ordinary messages: replaced if there were
    // electronic data, otherwise left unchanged.
    statusSink().showStatus(!поврежден ? сохранено : заменить ? ПоврежденныеЗаменены : ПоврежденныеОставлены);
    if (!записано.сведенияСекретов.isEmpty())
        prompter().message(записано.сведенияСекретов.join(QStringLiteral("\r\n")), MessageButtons::Ok,
                           MessageIcon::Information);
    // The side files hold the lists and sizes of a window's controls: a save without a window
    // has none to write.
    if (окно.сохранитьСписки)
        окно.сохранитьСписки();
}

// A8, all or nothing: every target is checked before anything is written.
bool Сохранение::записатьВладельцу(const РезультатЗаписиПоддокумента& записано, bool электронные,
                                  bool оставитьТекст) {
    // When the description names no owner, the window's opener takes its place as the target.
    SubdocOwner* владелец = о.владелец ? о.владелец : окно.открывший;
    const bool строка = окно.rowMain != -1;
    // The fields seemed filled, yet the built document holds no data. Stopping here prevents an
    // empty document from replacing the owner's text.
    if (электронные && !записано.естьСведения) {
        prompter().message(QStringLiteral("Не удалось сохранить документ, так как не заполнены сведения для "
                                          "электронного документа."),
                           MessageButtons::Ok, MessageIcon::Warning);
        остановить(НеСохранено);
        return false;
    }
    struct Запись {
        int колонка;  // 0: the field `элемент`; else the column of row rowMain of grid `элемент`
        int элемент;
        QString текст;
    };
    // The writes are first collected here while можно gathers the result of the checks on their
    // targets. One missing target cancels them all.
    QVector<Запись> записи;
    bool можно = владелец != nullptr;
    if (владелец) {
        PlanDescriptions& описание = владелец->описание();
        for (int d = 0; d < о.fieldCount(); ++d) {
            if (!печатное(d))
                continue;
            const QString value = очищенное(з.значение(d), true);
            // For a whole field every print-only value is aimed at the same display element kMain.
            // The writes run in list order, so the last one in the list is what remains.
            if (!строка) {
                записи.append({0, окно.kMain, value});
                можно &= владелец->естьПоле(окно.kMain);
                continue;
            }
            // The column is found by its key, the id without "NotXML_", in the table that qMain %
            // 1000 names. A column that the owner's table lacks is left out and does not fail the
            // save.
            const int column = описание.НомерГрафы(описание.ЗаклИмя(окно.qMain % 1000), о.ЗаклИмя(d).mid(7));
            if (column > 0)
                записи.append({column, окно.kMain, value});
        }
        // Without electronic data an empty text is written, which clears the owner's earlier one.
        const QString text = электронные ? записано.текст : QString();
        if (строка) {
            const int last = владелец->числоГраф(окно.kMain);
            // Row 0 holds the captions, so a grid of 4 rows takes rowMain 1 to 3. A count of 0
            // columns means that the owner has no such grid.
            можно &= окно.rowMain < владелец->числоСтрок(окно.kMain) && last > 0;
            for (const Запись& w : записи)
                можно &= w.колонка <= last;
            if (!оставитьТекст)
                записи.append({last, окно.kMain, text});
        } else {
            можно &= владелец->естьПоле(окно.qMain);
            if (!оставитьТекст)
                записи.append({0, окно.qMain, text});
        }
        // The declarant's kind goes to the parent's display field. The marks of the kind
        // follow the text: a kept text keeps them.
        if (!оставитьТекст && код() == u"Declarant" && !владелец->главноеОкно() &&
            (!электронные || !о.ЗаявительСхемы03)) {
            // The mark is empty when the electronic data are gone. Otherwise choice 0 is a natural
            // person and any other choice an organization.
            QString mark;
            if (электронные)
                mark = з.выборЗаявителя == 0 ? QStringLiteral("Физическое лицо") : QStringLiteral("Организация");
            записи.append({0, окно.kMain, mark});
            можно &= владелец->естьПоле(окно.kMain);
        }
        // For these two kinds the main window's display field only tells that an application is
        // filled in, and it is emptied together with the text.
        if (!оставитьТекст && (код() == u"Requests_GZK_Realty" || код() == u"StatementGKN") &&
            владелец->главноеОкно()) {
            записи.append({0, окно.kMain, электронные ? QStringLiteral("заявление заполнено") : QString()});
            можно &= владелец->естьПоле(окно.kMain);
        }
    }
    // Nothing has been written up to this point, so the owner still has all its old values when
    // the save stops here.
    if (!можно) {
        prompter().message(QStringLiteral("При сохранении данных произошла ошибка: поле или строка, в которые "
                                          "записываются сведения, не найдены."),
                           MessageButtons::Ok, MessageIcon::Warning);
        остановить(QStringLiteral("Сохранено с ошибками."));
        return false;
    }
    // A collected column of 0 stands for a whole field; grid columns start from 1, so the two
    // cannot be confused.
    for (const Запись& w : записи) {
        if (w.колонка == 0)
            владелец->установитьЗначение(w.элемент, w.текст);
        else
            владелец->установитьЯчейку(w.элемент, окно.rowMain, w.колонка, w.текст);
    }
    return true;
}

}  // namespace

QStringList КонецПротокола(int ошибок, int предупреждений) {
    // The list starts with an empty line that sets the totals apart from the entries above them. A
    // count of zero adds no line of its own.
    QStringList lines{QString()};
    if (ошибок > 0)
        lines.append(QStringLiteral("Ошибок: ") + QString::number(ошибок) +
                     QStringLiteral(". При сохранении обнаружены ошибки, рекомендуется исправить ошибки, то есть "
                                    "заполнить или изменить информацию и повторить сохранение."));
    if (предупреждений > 0)
        lines.append(QStringLiteral("Предупреждений: ") + QString::number(предупреждений) +
                     QStringLiteral(". Предупреждения не являются ошибками, они выдаются, если есть сомнения "
                                    "(несоответствия) в правильности введенной информации. Если Вы уверены, что "
                                    "информация введена верно, то предупреждения можно игнорировать."));
    return lines;
}

РезультатСохранения СохранитьДокумент(ОкноПоддокумента& окно, bool& закрыть) {
    return Сохранение(окно, закрыть).выполнить();
}

bool СохранитьИЗакрыть(ОкноПоддокумента& окно, bool закрыть) {
    // The parameter is a copy that the save may set to false, so the result is true only if the
    // caller wanted to close, the save succeeded and no step objected.
    const РезультатСохранения r = СохранитьДокумент(окно, закрыть);
    return r.сохранено && закрыть;
}

std::optional<int> СпроситьСохранение(ОкноПоддокумента& окно) {
    // No answer at all means that nothing is unsaved; ПереоткрытьДокумент then goes on without a
    // question.
    if (!окно.значения.изменен)
        return std::nullopt;
    statusSink().showStatus(QStringLiteral("Сведения не сохранены!"));
    const Answer answer = prompter().message(QStringLiteral("Сведения не были сохранены. Сохранить?"),
                                             MessageButtons::YesNoCancel, MessageIcon::Warning);
    // The answers are passed on as numbers: 6 for Yes, 7 for No and 2 for Cancel or anything else.
    int result = answer == Answer::Yes ? 6 : answer == Answer::No ? 7 : 2;
    if (result == 6) {
        bool закрыть = false;
        // A failed save is reported as Cancel, so that the caller does not go on and discard
        // entries that were not stored.
        if (!СохранитьДокумент(окно, закрыть).сохранено)
            result = 2;
    }
    statusSink().showStatus(QStringLiteral("Готово."));
    return result;
}
