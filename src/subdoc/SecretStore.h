#pragma once

#include <QString>

#include <optional>

// Where the settings dialog keeps passwords (the portal login's "МППароль"): a secret store
// of the desktop, never the settings file. The settings issue provides the real store;
// until it is wired every call says that it is not available.
class ХранилищеСекретов {
public:
    virtual ~ХранилищеСекретов() = default;
    // Stores the secret under the key; an empty secret removes it. False with `error` set
    // when it could not be stored.
    virtual bool сохранить(const QString& ключ, const QString& секрет, QString* error) = 0;
    // The secret of the key; nothing when there is none or the store cannot be read.
    virtual std::optional<QString> прочитать(const QString& ключ) = 0;
};

// The store in use; a store that is not available yet until one is set.
ХранилищеСекретов& хранилищеСекретов();
// Sets the store (not owned); nullptr goes back to the unavailable one.
void установитьХранилищеСекретов(ХранилищеСекретов* store);

inline const QString ХранилищеСекретовНедоступно =
    QStringLiteral("Хранилище паролей пока недоступно: пароль не сохранен.");
