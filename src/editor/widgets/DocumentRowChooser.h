#pragma once

#include <functional>

#include "records/DocumentWindow.h"

class QWidget;

// The document chooser of the copy of document details: the dialog frmInsertXml over the
// candidates gathered.
class DocumentRowChooser final : public DocumentChooser {
public:
    // `parent` the dialog's owner; `help` runs the manual.
    DocumentRowChooser(QWidget* parent, std::function<void()> help) : m_parent(parent), m_help(std::move(help)) {}
    std::optional<int> выбрать(const QList<ЗаписьХранилища>& хранилище, DocumentWindow& окно) override;

private:
    QWidget* m_parent;
    std::function<void()> m_help;
};
