#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class PlanDescriptions;
class КопииПлана;
class PlanDocument;
class TextGrid;
class ТаблицаРастров;

// What the plan files need of the rest of the program: the description of the current
// schema generation, as the files address fields and columns by their keys, and the
// operations of the section editor and the main window that opening, creating and saving
// a plan run. The main window provides the real one; tests provide small ones.
class СредаПлана {
public:
    virtual ~СредаПлана() = default;

    // --- The plan -------------------------------------------------------------------
    virtual PlanDocument& план() = 0;
    virtual ТаблицаРастров& растры() = 0;

    // --- The description of the current generation -----------------------------------
    // Field and column records; a table's grid column c holds the column record at
    // position c among the table's records (НомерГрафы), as the plan file addresses it.
    virtual PlanDescriptions& описания() = 0;

    // --- Schema generation ----------------------------------------------------------
    virtual int ВерсияXML() const = 0;
    // Makes the generation current: sets ВерсияXML and switches the description tables,
    // classifiers and menus to it (ИзменитьВерсиюXML).
    virtual void СменитьВерсиюXML(int generation) = 0;
    // The text of the classifier "dVersion" for code "0" followed by the generation.
    virtual QString ТекстВерсии(int generation) const;
    // `ПредупредитьОНовойВерсииXML`: the notice shown for plans below generation 8.
    virtual void ПредупредитьОНовойВерсииXML() {}

    // --- The section editor ---------------------------------------------------------
    // `ОчиститьРедактор`: the plan reset to the sections of a new plan (no values), the
    // raster records emptied, the table settings reloaded, the tab list rebuilt.
    virtual void ОчиститьРедактор() = 0;
    // `ПостроитьРаздел`(False, 0): the fields and grids of every existing instance,
    // empty (a grid has its caption row and one empty data row), and the tab strip; it
    // ends by loading the field and table lists.
    virtual void ПостроитьРаздел() = 0;
    // Lays every tab out once and selects the first tab.
    virtual void ПоказатьВкладки() {}
    // `ПронумероватьСтроки`(grid, n, 2): row numbers 1.. in column 0 and the marks of the
    // required cells.
    virtual void ПронумероватьСтроки(TextGrid& grid, int elementNumber);
    // `ПеренумероватьТаблицы`: renumbers every grid whose numbering is out of step.
    virtual void ПеренумероватьТаблицы();
    // `ШиринаГраф`(-1, True, False): column widths anew from the description.
    virtual void ШиринаГрафПоОписанию() {}
    // The width of the page's grids in twips, against which column widths are measured;
    // 0 when the grids are not laid out (no width is then measured).
    virtual double ШиринаТаблиц() const { return 0; }

    // --- The main window --------------------------------------------------------------
    virtual void ЗаголовокОкна() {}
    // `УбратьКомбо`: hides the floating cell editors before a command asks anything.
    virtual void УбратьКомбо() {}
    // Runs after every successful save of the plan, while its sections are loaded: the
    // side files the save keeps up to date (the user's lists, table lists, table settings
    // and remembered settings).
    virtual void ПослеСохранения() {}
    // Shows the recent-plan list (ten entries, newest first) in the Open button's menu.
    virtual void ПоказатьПоследниеФайлы(const QStringList& entries) {}
    // The send status of the plan in the exchange panel, when the panel is shown.
    virtual void ОбновитьСостояниеОтправки() {}
    // `ИдетЗагрузка` has no setter here: a reading, a fill or a command raises it for its own run
    // with ИдетЗагрузкаНаВремя (app/LoadingScope.h), which gives back the value it found.
    // `ИдетПерестройкаВкладок`: raised while the tabs are laid out after reading.
    virtual void УстановитьИдетПерестройкаВкладок(bool rebuilding);

    // --- The settings ---------------------------------------------------------------
    // `ПапкаПланаПоследняя`: the folder last used for plans ("User"\"sOpenPath"), where the
    // open dialog starts. The main window keeps it with the user's other folders; this one
    // keeps it for its own run.
    virtual QString ПапкаПланаПоследняя() const { return m_папкаПланов; }
    virtual void ЗапомнитьПапкуПланов(const QString& folder) { m_папкаПланов = folder; }

    // --- The plan files' copies -----------------------------------------------------
    // The copies of plan files this environment's run kept (planfile's КопииПлана, which makes
    // them on first use): the plan files' unit owns them, the environment holds them for the run.
    std::shared_ptr<КопииПлана>& копииПлана() { return m_копииПлана; }

private:
    QString m_папкаПланов;
    std::shared_ptr<КопииПлана> m_копииПлана;
};
