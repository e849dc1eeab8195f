/*
 * Carries one import from the check of the selected tab to the reset of the run's flags, around a
 * callback that brings in each object. подготовить must come first, because it sets the key, row,
 * instance and drawing flag that later steps read; when it returns false it has already called
 * прервать. пройтиОбъекты then drives the callback, and завершить sets the outcome from what came
 * in. The geometry's ИмпортНачат speaks for the current instance, while m_imported remembers
 * success for the whole run.
 */
#include <vector>

#include "extractimport/generations/ExtractRunFrame.h"

#include "geometry/PlanDocumentTables.h"
#include "extractimport/contours/BoundaryZones.h"
#include "geometry/PlanTables.h"
#include "import/DefaultStylesOpener.h"
#include "extractimport/contours/GeometryRun.h"
#include "import/ImportOptionsForm.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/run/ImportSections.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The plan's tabs as the options dialog sees them: every existing instance of every section.
ТаблицыДокумента таблицыПлана(СредаПлана& среда) {
    // Instance 1 is listed under the bare section label; instance 2 gets the label followed by "
    // (2)".
    std::vector<ТаблицыДокумента::Вкладка> вкладки;
    for (int s = 0; s < ЧислоРазделов; ++s)
        for (int j : среда.план().existingInstances(s))
            вкладки.push_back({РазделКлюч(s), j > 1 ? РазделЯрлык(s) + QStringLiteral(" (") + QString::number(j) + u')'
                                                    : РазделЯрлык(s)});
    PlanDescriptions& описания = среда.описания();
    return ТаблицыДокумента(среда.план(), среда.ВерсияXML(), std::move(вкладки),
                            [&описания](const QString& key) { return описания.НомерЗакладки(key); });
}

}  // namespace

ВопросыРамки ВопросыИмпортаУчастков() {
    ВопросыРамки в;
    в.неПредусмотрен = QStringLiteral(
        "В данный раздел \"%1\" не предусмотрен импорт сведений из XML. Выберите графический раздел и повторите "
        "операцию.");
    в.таблицаНеПуста = QStringLiteral(
        "Таблица с координатами не пуста. Очистить таблицу? - \"Да\", добавить новые строки - \"Нет\", добавить новый "
        "раздел - \"Отмена\".");
    в.данныеПовторяемый = QStringLiteral(
        "В разделе \"%1\" данные уже заполнены. Очистить все имеющиеся данные - нажмите \"Да\", некоторые значения "
        "полей будут перезаписаны - \"Нет\", добавить новый раздел - \"Отмена\".");
    в.данныеОдин = QStringLiteral(
        "В разделе \"%1\" данные уже заполнены. Очистить все имеющиеся данные - нажмите \"Да\", некоторые значения "
        "полей будут перезаписаны - \"Нет\", отменить импорт - \"Отмена\".");
    return в;
}

// The deferral switched on here is switched off in прервать, so each way out of a run has to reach
// that method, directly or through завершить, for the tables to be normalised.
РамкаИмпорта::РамкаИмпорта(ГеометрияИмпорта& г, ВопросыРамки вопросы)
    : m_geo(г), m_run(г.run()), m_questions(std::move(вопросы)) {
    // The tables of a run are normalised once at its end, not after every object.
    m_geo.нормализацияОтложена = true;
}

// The number is derived from the caption of the selected tab, so m_instance goes stale as soon as
// the selection moves. Call this after each step that may add or select a tab.
int РамкаИмпорта::обновитьЭкземпляр() {
    m_instance = ЭкземплярВкладки(m_run.окно().подписьВкладки());
    return m_instance;
}

void РамкаИмпорта::границыИЗоны(const ИсточникИзвлечения& источник) {
    // A run the user stopped offers nothing more.
    if (m_run.ИмпортПрерван)
        return;
    int экземпляр = обновитьЭкземпляр();
    // Just this one result counts as something brought in; with the others m_imported keeps the
    // value it had.
    if (ИмпортГраницИЗон(m_geo, источник, экземпляр) == ИтогГраницЗон::Импортировано)
        пришло();
}

bool РамкаИмпорта::подготовить() {
    ОкноИмпорта& окно = m_run.окно();
    СредаПлана& среда = окно.среда();
    m_run.ИмпортДиалогПоказан = false;
    m_run.ИмпортЕЗП = false;
    m_key = окно.ключВкладки();
    const QString подпись = окно.подписьВкладки();
    обновитьЭкземпляр();

    // The target tab.
    std::optional<int> строка = СтрокаРазделаИмпорта(m_key);
    // A row that exists in the table is still refused if it lies before the importer's first row
    // or, for an importer limited to drawings, before the first drawing row. Emptying the optional
    // sends these cases through the same refusal as an unknown tab.
    if (строка && (*строка < m_questions.перваяСтрока ||
                   (m_questions.толькоГрафические && *строка < ПервыйРазделЧертежаИмпорта)))
        строка.reset();
    if (!строка) {
        prompter().message(m_questions.неПредусмотрен.arg(подпись), MessageButtons::Ok, MessageIcon::Warning);
        m_run.ИмпортНеВыполнен = true;
        прервать();
        return false;
    }
    m_row = *строка;
    const int s = НомерРаздела(m_key);
    if (!среда.план().ЭкземплярыРазделов(s, m_instance))
        окно.ДобавитьРаздел();
    // Adding the missing instance can change the selected tab, so the number is read again before
    // a table is looked up by it.
    обновитьЭкземпляр();

    // The questions before overwriting. The clearing waits for the options' OK.
    среда.УбратьКомбо();
    m_drawing = РазделЧертеж(s);
    m_run.ИмпортВГрафическийРаздел = m_drawing;
    bool очиститьТаблицу = false;
    bool очиститьРаздел = false;
    // m_row can serve as an index here because a tab without a row has already returned above.
    const QString таблицаТочек = QString::fromUtf16(ТаблицыРазделовИмпорта[static_cast<size_t>(m_row)].таблицаТочек);
    if (m_drawing || m_questions.толькоТаблицаТочек) {
        if (!ТаблицаПустая(ТаблицаЭкземпляра(среда, m_instance, таблицаТочек), 0)) {
            switch (prompter().message(m_questions.таблицаНеПуста, MessageButtons::YesNoCancel, MessageIcon::Warning)) {
            case Answer::Yes: очиститьТаблицу = true; break;
            // Cancel does not end the run here: it adds a section and the import goes there. No
            // takes the default branch, which leaves the filled table as it is and lets the new
            // rows join it.
            case Answer::Cancel: окно.ДобавитьРаздел(); break;
            default: break;
            }
        }
    } else if (окно.РазделЗаполнен(m_key, m_instance)) {
        const bool повторяемый = РазделПовторяемый(s);
        const QString текст = (повторяемый ? m_questions.данныеПовторяемый : m_questions.данныеОдин).arg(подпись);
        switch (prompter().message(текст, MessageButtons::YesNoCancel, MessageIcon::Question)) {
        case Answer::Yes: очиститьРаздел = true; break;
        case Answer::Cancel:
            // With a single instance there is nowhere else to put the data, so Cancel gives up the
            // import. In a repeatable section the same button asks for a further instance.
            if (!повторяемый) {
                m_run.ИмпортОтменен = true;
                прервать();
                return false;
            }
            окно.ДобавитьРаздел();
            break;
        default: break;
        }
    }
    // An answer above may have added a section. Without this reading the import would go on into
    // the filled instance the user wanted to keep.
    обновитьЭкземпляр();

    // The coordinate options, then the default styles of a drawing section.
    m_geo.ИмпортУточняемыеГрафы =
        m_key == u"УточняемыеУчастки" || (m_questions.измененныеУточняются && m_key == u"ИзмененныеУчастки");
    m_geo.ИмпортВИзмененные = m_key == u"ИзмененныеУчастки";
    ПоказПараметровВставки показ;
    показ.УточняемыеГрафы = m_geo.ИмпортУточняемыеГрафы;
    показ.СхемаСтарая = m_geo.ИмпортСхема2015;
    // An importer without coordinate options skips the dialog through the short circuit and goes
    // on as if it had been accepted.
    if (m_questions.параметрыВставки && !m_run.окно().диалогПараметров().Показать(таблицыПлана(среда), показ, m_run.Параметры)) {
        m_run.ИмпортОтменен = true;
        прервать();
        return false;
    }
    if (очиститьРаздел)
        окно.очиститьВкладку(m_key, m_instance);
    if (очиститьТаблицу) {
        // The lookup also fills in the element number, which the clearing needs along with the
        // grid. If there is no grid, nothing is cleared.
        int элемент = -1;
        if (TextGrid* grid = ТаблицаЭкземпляра(среда, m_instance, таблицаТочек, &элемент))
            ОчиститьТаблицу(*grid, элемент, среда.описания());
    }
    if (m_drawing && m_questions.параметрыВставки && !m_run.ИмпортДиалогПоказан) {
        m_run.окно().диалогСтилей().Показать();
        m_run.ИмпортДиалогПоказан = true;
    }
    return true;
}

bool РамкаИмпорта::новыйЭкземпляр() {
    ОкноИмпорта& окно = m_run.окно();
    const QString была = окно.подписьВкладки();
    const QString ключБыл = окно.ключВкладки();
    // A reported success is not enough: if caption and key are both as before, no new tab was
    // selected, and the next object would land in the instance just filled. That counts as a
    // refusal.
    if (!окно.ДобавитьРаздел() || (окно.подписьВкладки() == была && окно.ключВкладки() == ключБыл))
        return false;
    обновитьЭкземпляр();
    // The fresh instance has received nothing yet. Lowering the flag lets the next object reuse it
    // if this one brings nothing.
    m_geo.ИмпортНачат = false;
    return true;
}

bool РамкаИмпорта::пройтиОбъекты(const QString& выбор, const std::function<void(int, bool)>& объект) {
    const QStringList части = ЭлементыСписка(выбор);
    const bool несколько = части.size() > 1;
    m_geo.ИмпортНачат = false;
    for (qsizetype i = 0; i < части.size(); ++i) {
        const QString& часть = части[i];
        // With separate tabs and three objects, the first uses the current instance. If it brought
        // something, the second gets a new instance; if not, the second uses the same one. Once a
        // drawing section has been refused, m_refused stops further attempts.
        if (m_run.ИмпортНаРазныеВкладки && m_geo.ИмпортНачат && !m_refused) {
            m_imported = true;
            if (!новыйЭкземпляр()) {
                // A text section stops with what came in; a drawing section of one instance
                // takes the rest where it is, asked once.
                if (!m_drawing)
                    return false;
                m_refused = true;
            }
        }
        const int k = ИндексЭлемента(часть);
        // The shown number is the object's own index plus the shift, not its place in the choice:
        // with a shift of 1, index 4 reads "Импорт участка 5" even if it comes first. A single
        // object gets dots instead.
        const QString статус = несколько ? m_questions.статусОбъекта + u' ' + QString::number(k + m_questions.сдвигНомера)
                                         : m_questions.статусОбъекта + QStringLiteral("...");
        statusSink().showStatus(статус);
        // The window repaints between objects, and «Отмена» of its progress stops the run.
        if (несколько && !m_run.окно().ход(статус, static_cast<int>(i), static_cast<int>(части.size()))) {
            m_run.ИмпортПрерван = true;
            return false;
        }
        объект(k, несколько);
        // ИмпортНачат is lowered for each new instance, so success is copied to m_imported, which
        // nothing here lowers. A run whose last object brings nothing still counts as done.
        if (m_geo.ИмпортНачат)
            m_imported = true;
    }
    return true;
}

void РамкаИмпорта::отметитьЕЗП() {
    if (m_key != u"УточняемыеУчастки")
        return;
    СредаПлана& среда = m_run.окно().среда();
    const int d = среда.описания().НомерЗакладки(QStringLiteral("УУЕЗВыгружать"));
    // A negative number means that the descriptions have no such field, and then no mark is
    // written.
    if (d >= 0)
        среда.план().setValue(НомерЭлемента(m_instance, d), QStringLiteral("1"));
}

// ИмпортНачат is checked too, so geometry that arrived outside пройтиОбъекты, where the flag is
// copied, still counts.
bool РамкаИмпорта::чтоТоПришло() const { return m_imported || m_geo.ИмпортНачат; }

void РамкаИмпорта::завершить() {
    if (чтоТоПришло())
        m_run.ИмпортДобавитьДокумент = true;
    else
        m_run.ИмпортНеВыполнен = true;
    прервать();
}

// Sets no outcome itself, so the caller must have done that. The postponed normalisation runs
// before its flag is lowered. ИмпортСхема2015 is read in подготовить and cleared here, so it has
// to be set before подготовить for each run that needs it.
void РамкаИмпорта::прервать() {
    m_geo.нормализоватьОтложенные();
    m_geo.нормализацияОтложена = false;
    m_geo.ИмпортВИзмененные = false;
    m_geo.ИмпортСхема2015 = false;
    m_geo.ИмпортСхемаСтрочная = false;
    m_run.ИмпортЕЗП = false;
}
