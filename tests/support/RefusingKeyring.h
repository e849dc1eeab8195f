#pragma once

#include <QHash>

#include "platform/SecretStore.h"

// A keyring that answers but refuses every write, and still gives the secrets it held before.
class RefusingKeyring final : public ХранилищеСекретов {
public:
    explicit RefusingKeyring(QHash<QString, QString> held = {}) : m_held(std::move(held)) {}
    bool сохранить(const QString&, const QString&, QString* error) override {
        if (error)
            *error = QStringLiteral("Не удалось сохранить пароль в связке ключей: доступ запрещен.");
        return false;
    }
    std::optional<QString> прочитать(const QString& ключ) override {
        return m_held.contains(ключ) ? std::optional<QString>(m_held.value(ключ)) : std::nullopt;
    }

private:
    QHash<QString, QString> m_held;
};
