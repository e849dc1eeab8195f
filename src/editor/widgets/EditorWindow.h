#pragma once

#include <QString>

class PlanDescriptions;
class PlanDocument;
class QWidget;
class SectionEditor;
class SectionEditorEngine;

// EditorWindow: what the field events and the clipboard's copy and paste use of an editor window,
// the main window (CommandWindow.h) and a sub-document editor (SubdocCommandWindow.h) alike, so
// that both windows run one piece for them (FieldControlEvents, ClipboardCore): the window, the
// section editor laying out its fields and that editor's engine, the description and document of
// the fields, and the few rules in which the two windows differ.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    // The window: the owner of the dialogs and objects, where the focus lies.
    virtual QWidget* окно() = 0;
    // The section editor of the window's fields and its engine (nullptr until made).
    virtual SectionEditor* редакторПолей() const = 0;
    virtual SectionEditorEngine* движокПолей() const = 0;
    // The description of the fields (nullptr until loaded) and the document of their values.
    virtual PlanDescriptions* описаниеПолей() const = 0;
    virtual PlanDocument& документПолей() = 0;
    // The value control of the next field after element n that takes the focus on the page as it
    // is scrolled now; nullptr when none is laid out below it.
    virtual QWidget* следующееПоле(int n) = 0;
    // Presses the edit button keyRed.
    virtual void нажатьРедактировать() = 0;
    // Whether the field events are handled (the window has loaded), and whether the window's own
    // code fills its controls now (the events of a leaving field then change nothing).
    virtual bool поляСлушают() const { return true; }
    virtual bool поляЗаполняются() const = 0;
    // The codes a classifier search of field description d is narrowed to (the filter of the
    // window's settings); empty for none.
    virtual QString фильтрПоиска(int d) const = 0;
    // The status of a block written by a paste (the window's own words).
    virtual QString статусВставкиБлока() const { return QStringLiteral("Вставка выполнена."); }
    // Runs the window's command of `key` as its toolbar and keys run it ("Copy", "Paste": the cell
    // editors' own menu copies and pastes through them); false where the window has none.
    virtual bool выполнитьКоманду(const QString& key) {
        (void)key;
        return false;
    }
};
