#pragma once

#include <QString>

#include <optional>

#include "editor/widgets/EditorWindow.h"

class PlanDocument;
class QMenu;
class QAction;
class QStatusBar;
class QToolBar;
class QWidget;
class SectionEditor;
class SectionEditorEngine;
class SubdocCommands;
class SubdocNestedEditing;
class SubdocOwner;
class TextGrid;
class ОписаниеПоддокумента;
struct SubdocRequest;

// What the sub-document editor's commands use of the window they serve (the clipboard, the
// browse buttons, the symbols, the nested editing and its owner, the copy of document details
// and the document window it reads, the field events): the request it was opened with, the
// description and the document of its kind, the section editor and its engine, the status
// bar, the field addressing and the few operations of the window itself. The sub-document
// editor implements it; a test gives a small window of its own. As an editor window
// (EditorWindow.h) it serves the field events and the clipboard that the main window runs as
// well.
class SubdocCommandWindow : public EditorWindow {
public:
    // The request the window was opened with.
    virtual const SubdocRequest& request() const = 0;
    // The description of the kind (nullptr until loaded) and the document of its values.
    virtual ОписаниеПоддокумента* описание() const = 0;
    virtual PlanDocument& документ() = 0;
    // The section editor that lays the catalogue entries out, and its engine.
    virtual SectionEditor* editor() const = 0;
    virtual SectionEditorEngine* engine() const = 0;
    // The window's status bar SB1, and one line in it.
    virtual QStatusBar* statusBar() const = 0;
    virtual void сообщить(const QString& text) = 0;
    // Whether the load has finished (ЗагрузкаЗавершенаМ), and whether the window's own code is
    // filling its controls (ИдетЗаполнениеПоддокумента).
    virtual bool loaded() const = 0;
    virtual bool заполняется() const = 0;
    // NoSaveM and the caption that shows it.
    virtual void установитьИзменен(bool changed) = 0;

    // Элемент: mode 0 the value control, 1 the caption, 2 the hint, 3 the button.
    virtual QWidget* Элемент(int n, int mode = 0) = 0;
    // НомерПоляЭлемента: the element number of a field control, -1 for none.
    virtual int НомерПоляЭлемента(const QWidget* control) const = 0;
    // Cells: the cells of the table of element n; nullptr for none.
    virtual TextGrid* Cells(int n) = 0;
    // УбратьКомбо: hides the floating cell editors.
    virtual void УбратьКомбо() = 0;
    // СледующееПоле: the value control of the next field after element n that takes the
    // focus, nullptr when none.
    virtual QWidget* СледующееПоле(int n) = 0;
    // A check box of the main window's settings ("МПШиринаГраф", "МПФильтр"): ticked or not;
    // nothing when it cannot be read.
    virtual std::optional<bool> флажокГлавногоОкна(const QString& key) const = 0;

    // The command dispatch, and the nested editing (Редактирование).
    virtual SubdocCommands& команды() = 0;
    virtual SubdocNestedEditing& вложенное() const = 0;
    // Opens a nested sub-document editor over this window for the owner, modally; true only
    // when its save wrote the value into the owner.
    virtual bool открытьВложенный(const SubdocRequest& request, SubdocOwner& owner) = 0;

    // EditorWindow over the window's own: the next field by СледующееПоле, the fields heard once
    // the kind has loaded and quiet while the window fills them (ИдетЗаполнениеПоддокумента), a
    // search narrowed to filtrDoc while the main window's МПФильтр is ticked (or cannot be read),
    // a block paste reported as «Вставка успешно выполнена.». keyRed (нажатьРедактировать) is the
    // window's own: it runs through the command dispatch, which uses this interface.
    SectionEditor* редакторПолей() const override { return editor(); }
    SectionEditorEngine* движокПолей() const override { return engine(); }
    PlanDescriptions* описаниеПолей() const override;
    PlanDocument& документПолей() override { return документ(); }
    QWidget* следующееПоле(int n) override { return СледующееПоле(n); }
    bool поляСлушают() const override { return loaded() && описание(); }
    bool поляЗаполняются() const override { return заполняется(); }
    QString фильтрПоиска(int d) const override;
    QString статусВставкиБлока() const override { return QStringLiteral("Вставка успешно выполнена."); }
    bool выполнитьКоманду(const QString& key) override;
};

// The command context with the window's own commands, which its command dispatch registers:
// the document commands (New, Open, Save, the sections, Calculate), the toolbar with its
// buttons and drop-down menus, the XML generation for the help and the grid entered last.
class SubdocShellWindow : public SubdocCommandWindow {
public:
    // New (НовыйДокумент), Open (ПереоткрытьДокумент), Save and SaveClose (СохранитьИЗакрыть).
    virtual void НовыйДокумент() = 0;
    virtual void ПереоткрытьДокумент() = 0;
    virtual bool сохранить(bool закрыть) = 0;
    // RAdd and RDel.
    virtual void добавитьРаздел() = 0;
    virtual void удалитьРаздел() = 0;
    // Расчет: the calculate command.
    virtual void Расчет() = 0;
    virtual int версияXML() const = 0;

    virtual QToolBar* toolBar() const = 0;
    // A toolbar button by its key; a drop-down menu by its name; nullptr for none.
    virtual QAction* кнопка(const QString& key) const = 0;
    virtual QMenu* меню(const QString& name) const = 0;
    // FGIndexM: the element number of the grid entered last (-1 none).
    virtual int FGIndexM() const = 0;
};
