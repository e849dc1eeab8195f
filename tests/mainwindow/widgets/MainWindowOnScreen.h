#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "support/Waits.h"

// Shows a window at a working size and makes it the active window, as the user's click
// would; false when the platform gives no window the focus.
inline bool показатьАктивным(QWidget& window, int width = 1100, int height = 800) {
    window.resize(width, height);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window, modal::kAMomentMs);
}

// Selects the last tab of a section of the main window, as the user's click on it.
inline void показатьРаздел(MainWindow& window, const QString& section) {
    SectionEditorEngine& engine = window.editorEngine();
    const int tab = engine.последняяВкладкаРаздела(section);
    ASSERT_GE(tab, 0) << section.toStdString();
    engine.выбратьВкладкуКомандой(tab);
    QApplication::processEvents();
}

// Scrolls the page until the control is laid out, enables it (whatever the availability rules of
// a new plan say) and gives it the focus.
inline void встатьНаПоле(MainWindow& window, QWidget* control) {
    QScrollBar* bar = window.sectionEditor()->pageScrollBar();
    while (!control->isVisible() && bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
        QApplication::processEvents();
    }
    control->setEnabled(true);
    control->setFocus();
    QApplication::processEvents();
}

// Enters the first cell of a focused grid and opens its floating editor, as the engineer's click
// does; the widget that has the focus afterwards.
inline QWidget* открытьРедакторЯчейки(GridView& grid) {
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.edit(grid.currentIndex());
    QApplication::processEvents();
    return QApplication::focusWidget();
}


// The first instance of a section shown in its tab, added as "Добавить раздел" adds it when the
// plan has none; false when it cannot be added.
inline bool показатьПервыйЭкземпляр(MainWindow& window, const QString& section) {
    показатьРаздел(window, section);
    if (currentPlan().ЭкземплярыРазделов(НомерРаздела(section), 1))
        return true;
    QString name;
    if (!SectionInstanceCommands(window.editorEngine()).ДобавитьРаздел(name, true))
        return false;
    показатьРаздел(window, section);
    return true;
}

// The grid of a table field with the focus, as the engineer's click leaves it: the section shown
// (its first instance added when the plan has none), the page scrolled to the field. nullptr
// when the section or the field is not there.
inline GridView* встатьВТаблицу(MainWindow& window, const QString& section, const QString& table) {
    if (!показатьПервыйЭкземпляр(window, section))
        return nullptr;
    GridView* grid = window.sectionEditor()->gridOf(НомерЗакладки(table));
    if (grid)
        встатьНаПоле(window, grid);
    return grid;
}

// Ctrl+S in the main window where the platform gives it the keys, the toolbar's "Save" button
// otherwise.
inline void сохранитьКлавишами(MainWindow& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (QTest::qWaitForWindowActive(&window, modal::kAMomentMs))
        QTest::keyClick(window.planNameBox(), Qt::Key_S, Qt::ControlModifier);
    else
        window.planCommands().button("Save")->trigger();
}
