#pragma once

#include "platform/SecretInput.h"

// The passphrase or PIN typed into an input box over the active window, shown as dots.
class DialogSecretInput final : public ВводСекрета {
public:
    explicit DialogSecretInput(QString title) : m_title(std::move(title)) {}
    std::optional<QString> спросить(const QString& prompt) override;

private:
    QString m_title;
};
