#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "editor/widgets/SectionLayoutPlugin.h"
#include "plan/PlanDocument.h"
#include "plan/ValueLists.h"
#include "subdoc/ChoiceRules.h"

class QWidget;
class SubdocCommandWindow;
class SubdocOwner;
struct ЗначенияПоддокумента;

// SubdocPageLayout: how the sub-document editor's page is laid out and switched over the section
// engine of the main window: the layout's plug-in (the records a declarant variant walks, the
// main window's options of kept column widths and the document filter, the lists of the list
// fields and of the in-cell list editors with the user's own values, the keys of the cell
// editors), the choice rules that enable, grey and lock fields as switches change, the next field
// that takes the focus, and the side files of the lists and the tables' widths. It works on the
// window's description, document and section editor (SubdocCommandWindow) and on the window's
// values (the declarant variant, the fields greyed and locked).
class SubdocPageLayout final : public SectionLayoutPlugin, public ПоляПоВыбору {
public:
    SubdocPageLayout(SubdocCommandWindow& window, ЗначенияПоддокумента& values, SubdocOwner* owner);
    SubdocPageLayout(const SubdocPageLayout&) = delete;
    SubdocPageLayout& operator=(const SubdocPageLayout&) = delete;

    // A check box of the main window's settings ("МПШиринаГраф", "МПФильтр"): ticked or not;
    // nothing when it cannot be read. Read through the owner when the owner is the main window.
    std::optional<bool> флажокГлавногоОкна(const QString& key) const;
    // The rules of the page shown, after every layout of it: a field filled by a choice read-only
    // but focusable, the office or delivery fields of a request, the switches of the tab.
    void применитьПравила();
    // A field the user changed: a switch applies its rules at once (ФлажокНажат and the combo
    // boxes' changes).
    void полеИзменено(int n);
    // СледующееПоле: the value control of the next field on the tab after element n that takes
    // the focus, nullptr when none.
    QWidget* СледующееПоле(int n);

    // The lists of the list fields and of the in-cell list editors: the user's values of the
    // lists files added to the classifiers' (an unreadable file said in the status bar).
    void открытьСписки();
    // The side files the save keeps: the lists' values, the in-cell lists' and the tables' sizes.
    void сохранитьБоковыеФайлы();

    // SectionLayoutPlugin
    std::optional<QList<int>> walkedRecords(int s) override;
    std::optional<bool> keepColumnWidths() override;
    const СпискиЗначений* cellLists() override { return &m_cellLists; }
    std::optional<QStringList> fieldListItems(int d) override;
    std::optional<ЯчейкиТаблицы::Переход> cellKey(const TextGrid& grid, ЯчейкиТаблицы::Клавиша key, bool textEditor,
                                                   bool caretAtEnd, bool caretAtStart) override;
    // ПоляПоВыбору
    QString значение(int n) const override;
    bool доступно(int n) const override;
    void включить(int n, int части, bool on) override;
    void заблокировать(int n, bool locked) override;
    void убратьКомбо() override;

private:
    SubdocCommandWindow& m_window;
    PlanDocument& m_document;
    ЗначенияПоддокумента& m_values;
    SubdocOwner* m_owner;
    QHash<int, QStringList> m_tableLists;  // the table-lists file's values by column record
    СпискиЗначений m_cellLists;            // the lists of the in-cell list editors CmT
};
