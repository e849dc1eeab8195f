#pragma once

#include <QApplication>
#include <QScrollBar>
#include <QString>

#include <algorithm>

#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

// The grid of a table shown in the main window, for the tests and the benchmarks of the windows
// (Qt's test library aside: support/GridOnScreen.h drives the grid as the user does).
namespace onscreen {

// The grid of a table of the main window in instance 1 of its section, that instance added
// when the plan has none, its tab shown and the page scrolled to the table.
inline GridView* showSectionGrid(MainWindow& window, const QString& section, const QString& table) {
    SectionEditorEngine& engine = window.editorEngine();
    engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела(section));
    const int s = engine.текущийРаздел();
    if (!engine.plan().ЭкземплярыРазделов(s, 1)) {
        QString name;
        SectionInstanceCommands(engine).ДобавитьРаздел(name, true);
    }
    for (int i = 0; i < engine.tabs().size(); ++i)
        if (engine.tabs()[i].section == s && engine.tabs()[i].instance == 1)
            engine.выбратьВкладкуКомандой(i);
    QApplication::processEvents();
    const int d = НомерЗакладки(table);
    if (d < 0)
        return nullptr;
    const int start = engine.descriptions().НачалоРаздела(s);
    window.sectionEditor()->pageScrollBar()->setValue(std::max(0, d - start - 1));
    QApplication::processEvents();
    return window.sectionEditor()->gridOf(НомерЭлемента(1, d));
}

}  // namespace onscreen
