#pragma once

#include <QHash>

#include <functional>

#include "records/DescriptionsDocumentWindow.h"

class PlanDocument;
class PlanDescriptions;

// The main window as the copy of document details reads it: the plan model and its
// descriptions; one tab per built instance of each section, as the tab strip shows them.
// Editing in copy mode belongs to the main window's edit command, which the window hands in
// (setCopyEditing); without it the editing says in one line that it is not available yet.
class PlanDocumentWindow final : public DescriptionsDocumentWindow {
public:
    // Edits the target (the document field and its text field, or -1 and -1 for the current
    // row of the target table) starting from the chosen candidate.
    using РедактированиеКопии = std::function<void(const ЗаписьХранилища& источник, int поле, int полеТекста)>;

    PlanDocumentWindow(PlanDocument& план, PlanDescriptions& описания);

    void setCopyEditing(РедактированиеКопии редактирование) { m_редактирование = std::move(редактирование); }

    // The section (0-19) of the selected tab, for the hint of the messages.
    void setSelectedSection(int s) { m_выбранный = s; }

    bool главное() const override { return true; }
    QString заголовок() const override { return {}; }
    QList<Вкладка> вкладки() const override;
    bool экземплярЕсть(const QString& ключРаздела, int экземпляр) const override;
    bool выбранныйРазделПовторяемый() const override;
    QString значение(int n) const override;
    const TextGrid* таблица(int n) const override;
    void редактироватьКопию(const ЗаписьХранилища& источник, int текущееПоле, int текущееПолеТекста) override;

    // The cells of the table row a candidate of this window comes from, by column key; empty
    // for a whole field or a row that is gone.
    QHash<QString, QString> ячейкиИсточника(const ЗаписьХранилища& источник) const;

protected:
    PlanDescriptions* описанияОкна() const override { return &m_описания; }

private:
    PlanDocument& m_план;
    PlanDescriptions& m_описания;
    int m_выбранный = 0;
    РедактированиеКопии m_редактирование;
};
