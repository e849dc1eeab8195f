#pragma once

#include "records/DescriptionsDocumentWindow.h"
#include "subdoc/SubdocReader.h"

class SubdocCommandWindow;

// The sub-document editor as the copy of document details reads it: the window's
// description and document; one tab per catalogue entry of the window, each with a single
// instance. Editing in copy mode is the window's own nested editing (Редактирование with
// the chosen candidate); its save writes the target and marks the window unsaved.
class SubdocDocumentWindow final : public DescriptionsDocumentWindow {
public:
    explicit SubdocDocumentWindow(SubdocCommandWindow& window) : m_window(window) {}

    bool главное() const override { return false; }
    // The caption the window was opened with (without the unsaved marker).
    QString заголовок() const override;
    QList<Вкладка> вкладки() const override;
    bool экземплярЕсть(const QString&, int) const override { return true; }
    bool выбранныйРазделПовторяемый() const override { return false; }
    QString значение(int n) const override;
    const TextGrid* таблица(int n) const override;
    void редактироватьКопию(const ЗаписьХранилища& источник, int текущееПоле, int текущееПолеТекста) override;

    // What the nested editor starts from: the candidate's text and XML, and for a table row
    // its cells by column key (read from this window or from the main window it came from).
    ИсточникПоддокумента::Копия копия(const ЗаписьХранилища& источник) const;

protected:
    PlanDescriptions* описанияОкна() const override;

private:
    // The cells of a row of this window's table with description index i; empty when gone.
    QHash<QString, QString> ячейкиСтроки(int i, int строка) const;

    SubdocCommandWindow& m_window;
};
