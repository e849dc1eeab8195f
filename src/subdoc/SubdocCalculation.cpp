/*
 * Works out the text for the field that has the focus in the sub-document editor and writes it
 * into the sub-document's values. Расчет builds a one-shot Расчетчик around the caller's context.
 * It resolves the focused element number, picks a rule by the field's id, asks before replacing a
 * filled field, and only then runs the rule. Rules are small lambdas that read the sub-document,
 * the plan or the settings and return the text, or nothing when there is nothing to write. The
 * changed flag and the window caption follow a successful write.
 */
#include "subdoc/SubdocCalculation.h"

#include "plan/PlanDescriptions.h"
#include "app/TextHelpers.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "subdoc/SubdocCalcRules.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocValues.h"

namespace {

using О = ОписаниеПоддокумента;

QString настройка(const char* ключ) { return SettingsStore::value(QStringLiteral("Settings"), QString::fromUtf8(ключ)); }

// Exact, case-sensitive match against the listed ids. They mix Latin and Cyrillic letters, so the
// literals are decoded as UTF-8 before comparing.
bool одинИз(const QString& id, std::initializer_list<const char*> ids) {
    for (const char* s : ids)
        if (id == QString::fromUtf8(s))
            return true;
    return false;
}

std::optional<QString> текст(QString t) { return std::optional<QString>(std::move(t)); }

void предупредить(const QString& текст) { prompter().message(текст, MessageButtons::Ok, MessageIcon::Warning); }

// The rule of the field: the text to write, or why nothing is written.
struct Правило {
    // When true, выполнить asks before replacing a value that is already filled in.
    bool спрашивать = true;
    // When true, the result goes to the field's first instance, whichever instance has the focus.
    bool вПервыйЭкземпляр = false;
    // Runs only after the question has been passed, since a rule may show messages of its own or
    // write a further field. An empty string is a result and gets written; only nullopt means that
    // nothing is written.
    std::function<std::optional<QString>()> вычислить;
};

class Расчетчик {
public:
    explicit Расчетчик(КонтекстРасчетаПоддокумента& к) : к(к), поля(к.описание, к.значения) {}
    ИтогРасчетаПоддокумента выполнить();

private:
    std::optional<Правило> правило(const QString& id, int d);
    void убратьКомбо() {
        if (к.убратьКомбо)
            к.убратьКомбо();
    }

    КонтекстРасчетаПоддокумента& к;
    // Refers to the same values object that results are written to, so rules read the current
    // state and not a snapshot.
    ПоляПоддокумента поля;
    // Set by a rule that writes nothing and has said why.
    bool безЗаписи = false;
};

// Chooses the rule without computing anything. The ids are tested from top to bottom, and the
// general rule comes last, so a field named explicitly never falls through to it. The lambdas
// capture this and must not outlive the Расчетчик.
std::optional<Правило> Расчетчик::правило(const QString& id, int d) {
    const int в = к.версияXML;
    if (одинИз(id, {"NotXML_ИДЗКадастрНомерЗдани", "NotXML_ОУНомОКС", "NotXML_ИУНомОКС", "NotXML_УУНомОКС"}))
        return Правило{true, true, [=, this] {
                           // The id is captured by copy, because the lambda runs after правило has
                           // returned and the parameter may refer to a temporary that is gone by
                           // then.
                           return текст(РасчетОбъектовНедвижимости(поля, id == u"NotXML_ИДЗКадастрНомерЗдани", в));
                       }};
    if (id == u"StatementGKN/Title/RecipientName")
        return Правило{false, false, [] { return текст(настройка("МПЗаявлениеОКУ")); }};
    if (id == u"NotXML_StatementGKN/Statement/StatementGKU/GKUIS/Parcel/XMLTextNode")
        return Правило{false, false, [this] {
                           // With no box ticked the user is warned here and nullopt is passed on,
                           // so the field keeps its text and the sub-document is not marked
                           // changed.
                           auto t = РасчетИзмененийУчастка(поля);
                           if (!t)
                               предупредить(QStringLiteral("Сначала установите хотя бы одну из галочек!"));
                           return t;
                       }};
    if (id == u"NotXML_СхемаКПТДопСвед")
        return Правило{true, true, [this] { return текст(РасчетДопСведенийУчастка(поля)); }};
    if (id == u"NotXML_КРЗаказчик")
        return Правило{true, false, [this] {
                           return текст(РасчетЗаказчиков(поля, [] {
                               return prompter().message(
                                          QStringLiteral("Рассчитать поле для первого заказчика? - \"Да\", для всех - \"Нет\"."),
                                          MessageButtons::YesNo, MessageIcon::Question) == Answer::Yes;
                           }));
                       }};
    if (id == u"NotXML_NotXML_Clients/Person/GroupSnils/XMLText")
        return Правило{true, false, [this] { return текст(РасчетСНИЛС(поля)); }};
    if (id == u"Requests_GZK_Realty/ReqRegFolder")
        return Правило{true, false, [this]() -> std::optional<QString> {
                           // A hook that is not set and a hook that finds no number end
                           // differently. Without the hook nothing is written; an empty number is
                           // reported in a message and then still returned, so the field becomes
                           // empty.
                           if (!к.номерЗапросаПлана) {
                               statusSink().showStatus(ЖурналОбменаНедоступен);
                               безЗаписи = true;
                               return std::nullopt;
                           }
                           const QString номер = к.номерЗапросаПлана();
                           if (номер.isEmpty())
                               prompter().message(
                                   QStringLiteral("У данного межевого плана не найдено отправленных заявлений (ZIP-архивов), "
                                                  "которые находятся в статусе \"Приостановлено\"."),
                                   MessageButtons::Ok, MessageIcon::Information);
                           return номер;
                       }};
    if (id == u"Requests_GZK_Realty/SenderName")
        return Правило{true, false, [=, this] {
                           // XML versions 2 and 3 take the sender from the open plan, other
                           // versions from the settings: with версияXML 3 the plan's field is
                           // read, with 4 the setting. With no plan open the first case gives an
                           // empty text. The sender's code below follows the same split.
                           return текст(в == 2 || в == 3 ? к.план.значение(QStringLiteral("XMLОргОтправителя"))
                                                          : настройка("МПОтправительНаим"));
                       }};
    if (id == u"Requests_GZK_Realty/SenderKod")
        return Правило{true, false, [=, this] {
                           return текст(в == 2 || в == 3 ? к.план.значение(QStringLiteral("XMLКодОтправителя"))
                                                          : настройка("МПОтправительКод"));
                       }};
    if (id == u"Requests_GZK_Realty/ReqКолМеж")
        return Правило{true, false, [this] { return текст(к.план.значение(QStringLiteral("СДВсегоЛистов"))); }};
    if (id == u"Requests_GZK_Realty/ReqЗапрашДокумент")
        return Правило{true, false, [] { return текст(QStringLiteral("1")); }};
    if (id == u"Requests_GZK_Realty/Address")
        return Правило{true, false, [this] { return текст(РасчетАдресаДоставки(поля)); }};
    if (id == u"Requests_GZK_Realty/ReqЗаявительСвед")
        return Правило{true, false, [this] {
                           // This rule fills two fields: the declarant is written here directly,
                           // and the returned text goes to the focused field. A negative number
                           // means that the sub-document has no declarant field, and that write is
                           // left out.
                           const int декларант = поля.номер(QStringLiteral("Requests_GZK_Realty/Declarant"));
                           if (декларант >= 0)
                               к.значения.установить(декларант, настройка("МПЗаявительСведXML"));
                           return текст(настройка("МПЗаявительСвед"));
                       }};
    if (одинИз(id, {"NotXML_ОУХарЧасти", "NotXML_ИУХарактеристикаЧас", "NotXML_УУДХарактеристикаЧас",
                    "NotXML_ОбразЧастиСведенияОбОгр"}))
        return Правило{true, false, [this] { return текст(РасчетОбременения(поля)); }};
    if (id == u"NotXML_СДНаимДокумента")
        return Правило{true, false, [this] { return текст(РасчетНаименованияДокумента(поля, false)); }};
    if (id == u"NotXML_ИДДНаимДокумента")
        return Правило{true, false, [this] { return текст(РасчетНаименованияДокумента(поля, true)); }};
    if (id == u"NotXML_ИДДРеквДокумента")
        return Правило{true, false, [this] { return текст(РасчетРеквизитовДокумента(поля)); }};
    if (одинИз(id, {"NotXML_УУЕНомераТочек", "NotXML_ОУСмежОбозХ"}))
        return Правило{true, false, [this] { return текст(РасчетОбозначенийСмежных(поля)); }};
    if (одинИз(id, {"NotXML_УУЕНомерЗемУчСмежног", "NotXML_ОУСмежКадНом"}))
        return Правило{true, false, [this] { return текст(РасчетНомеровСмежных(поля)); }};
    if (одинИз(id, {"NotXML_УУЕПравообладатель", "NotXML_ОУСмежХарЗУ"}))
        return Правило{true, false, [this] { return текст(РасчетПравообладателейСмежных(поля)); }};
    // The general rule applies only to fields whose description element iCcM is exactly "1".
    if (к.описание.элемент(d, О::iCcM) == u"1")
        return Правило{true, false, [this] { return текст(РасчетОбщий(поля)); }};
    return std::nullopt;
}

ИтогРасчетаПоддокумента Расчетчик::выполнить() {
    const ФокусРасчета& ф = к.фокус;
    // A cell editor, or no focused control at all, means the grid last entered; otherwise the
    // focused field counts. With таблица 2005 and поле 12, an active cell editor gives 2005 and
    // its absence gives 12. When neither is known the result is -1, which is refused below.
    const int номер = ф.редакторЯчейки || !ф.поле ? ф.таблица : *ф.поле;
    if (номер < 0) {
        statusSink().showStatus(QStringLiteral("Расчет не выполнен."));
        предупредить(QStringLiteral("Сначала выберите показатель для расчета."));
        return ИтогРасчетаПоддокумента::НетПоля;
    }
    убратьКомбо();
    // The last three digits are the field's index in the description, the rest selects the
    // instance: 2015 gives 15. Ids and rules depend on this index alone, while values are stored
    // under the full number.
    const int d = номер % 1000;
    const auto п = правило(к.описание.ЗаклИмя(d), d);
    if (!п) {
        предупредить(QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен."));
        return ИтогРасчетаПоддокумента::НетПравила;
    }
    if (п->спрашивать) {
        // Empty and "-" both count as not filled, so a dash is replaced without a question.
        const QString было = ОчиститьТекстЯчейки(к.значения.значение(номер), false);
        if (!было.isEmpty() && было != u"-" &&
            prompter().message(QStringLiteral("Поле уже заполнено. Продолжить?"), MessageButtons::OkCancel,
                               MessageIcon::Question) == Answer::Cancel)
            return ИтогРасчетаПоддокумента::Отменен;
    }
    const std::optional<QString> текст = п->вычислить();
    if (!текст && !безЗаписи)
        return ИтогРасчетаПоддокумента::НетДанных;
    // With the first-instance flag, 2015 is written to 15, otherwise to 2015 itself.
    if (текст)
        к.значения.установить(п->вПервыйЭкземпляр ? d : номер, *текст);
    if (безЗаписи)
        return ИтогРасчетаПоддокумента::НетДанных;
    // Reached only after a write. The flag is set before the caption hook runs, so a caption that
    // depends on it sees the new state.
    к.значения.изменен = true;
    if (к.заголовокОкна)
        к.заголовокОкна();
    убратьКомбо();
    return ИтогРасчетаПоддокумента::Выполнен;
}

}  // namespace

// The index found by key is passed to the plan as it stands, without an instance part, which
// addresses the first instance. A missing plan, description or key gives an empty string.
QString ПланГлавногоОкна::значение(const QString& ключ) const {
    if (!план || !описание)
        return {};
    const int n = описание->НомерЗакладки(ключ);
    return n < 0 ? QString() : план->value(n);
}

ИтогРасчетаПоддокумента Расчет(КонтекстРасчетаПоддокумента& контекст) { return Расчетчик(контекст).выполнить(); }
