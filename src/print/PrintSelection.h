#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "geometry/PlanTables.h"

class PlanDocument;

// The print selection (ПечатьЭкземпляров, kept by the plan document) and the single-section
// print prompts that narrow it to the current tab's instance for one print run.

// The office suites a print run writes for.
enum class ОфисПечати { Word, Writer, Excel };

// Whether the section of a key may be printed: never `Настройки` and `Содержание`, and `XML`
// only in schema generations 2 and 3.
bool РазделПечатается(const QString& ключ, int версияXML);

// The questions of the three prompts.
QString ВопросПечати(ОфисПечати офис);

inline const QString НеДляПечати = QStringLiteral("Данный раздел не предназначен для печати.");
inline const QString РазделНеДобавленДляПечати = QStringLiteral(
    "Данный раздел невозможно распечатать, так как он не добавлен в Межевой план. Нажмите кнопку \"Добавить "
    "раздел\" на панели инструментов, заполните раздел, затем выполните печать.");

// A print routine: prints the instances marked in ПечатьЭкземпляров when `выборСделан` is
// true, else lets the user choose them first.
using ПодпрограммаПечати = std::function<void(bool& выборСделан)>;

// `ПечатьТекущегоРаздела`, `ПечатьРазделаWriter`, `ПечатьРазделаExcel` over the selected tab
// (its tag, the section key, and its caption): refuses a section that is not added or not
// printable, asks the office's question, narrows the selection to the tab's instance while the
// routine runs on Yes, and then puts the selection of instances 1..ЧислоЭкземпляров of every
// section back (every other cell False), in every outcome. The plan's unsaved-changes mark is
// left as it was: narrowing for one run is no edit of the plan.
void ПечатьВкладки(PlanDocument& план, int версияXML, ОфисПечати офис, const QString& ключВкладки,
                   const QString& подписьВкладки, const ПодпрограммаПечати& печать);


// --- The items of the print selection dialog ---------------------------------------------

// One check box of a choice list: the text shown, the text read back, the tick.
struct ПунктОтметки {
    QString подпись;
    QString тег;
    bool отмечен = false;
};

// Sections use: every existing instance of every printable section, captioned with the tab
// caption (" (n)" from instance 2), tagged with the section index, ticked as printed.
QList<ПунктОтметки> ПунктыРазделовПечати(const PlanDocument& план, int версияXML);
// Sheets use: `razd` " [k]" for k = 1..iKolGr, tagged k, ticked.
QList<ПунктОтметки> ПунктыЛистов(const QString& razd, int iKolGr);
// Plot-import use: the non-empty parts after the first "/" of the list; part k is tagged k - 1.
QList<ПунктОтметки> ПунктыУчастков(const QString& список);

// OK in the sections use: the flag of every listed instance set to its tick; instances
// outside 0..20 x 1..300 are not written. True when any flag changed.
bool ЗаписатьВыборРазделов(PlanDocument& план, const QList<ПунктОтметки>& пункты);
// OK in the plot-import use: "/" and the tag of every ticked item.
QString ВыбранныеУчастки(const QList<ПунктОтметки>& пункты);
// OK in the sheets use: the ticks in list order.
QList<bool> ОтметкиЛистов(const QList<ПунктОтметки>& пункты);

// Program-wide values of the dialog's other uses.
inline bool РежимИмпортаГКН = false;
inline QString СписокУчастковГКН;
inline QList<bool> ВыбранныеЛисты;
inline bool ПечататьПустыеЛисты = false;

// --- Paging of the choice lists -----------------------------------------------------------

// The list shows two columns of fifteen; the column index p shows items p*15 .. p*15 + 29.
struct ЛистаниеСписка {
    static constexpr int ВКолонке = 15;
    int количество = 0;
    int колонка = 0;

    // (count - 1) div 15 - 1, never below 0.
    int ПоследняяКолонка() const;
    void Назад();
    void Вперед();
    // The indexes of the items shown, in order.
    QList<int> Показанные() const;
};
