#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

#include "platform/Service.h"

// Where the program keeps passwords (the portal login's "МППароль", later the mail
// password): the desktop's keyring, else a file of the user's own (mode 0600) beside the
// settings file; never the settings file itself and never under a key built into the program.
class ХранилищеСекретов {
public:
    virtual ~ХранилищеСекретов() = default;
    // Stores the secret under the key; an empty secret removes it. False with `error` set
    // when it could not be stored.
    virtual bool сохранить(const QString& ключ, const QString& секрет, QString* error) = 0;
    // The secret of the key; nothing when there is none or the store cannot be read (then
    // ошибкаЧтения() says why).
    virtual std::optional<QString> прочитать(const QString& ключ) = 0;
    // Why the last read gave nothing although a secret may be there; "" when it did not fail.
    virtual QString ошибкаЧтения() const { return {}; }
    // What the user must know of the last save that succeeded otherwise than asked (the
    // secret went elsewhere than to the store in use); "" when there is nothing to tell.
    virtual QString замечаниеСохранения() const { return {}; }
    // Whether the store answers at all.
    virtual bool доступно() { return true; }
    // Where a secret saved now goes, as the user is told ("в связке ключей рабочего стола",
    // "в файле паролей ..."); "" when the store does not say.
    virtual QString гдеХранится() { return {}; }
};

// The store in use (Service<ХранилищеСекретов>); a store that is not available until one is set.
template <>
ХранилищеСекретов& Service<ХранилищеСекретов>::fallback();
inline ХранилищеСекретов& хранилищеСекретов() { return Service<ХранилищеСекретов>::get(); }

inline const QString ХранилищеСекретовНедоступно =
    QStringLiteral("Хранилище паролей пока недоступно: пароль не сохранен.");

// Secrets in memory only (tests, and a session whose secrets must not outlive it).
class ПамятьСекретов final : public ХранилищеСекретов {
public:
    bool сохранить(const QString& ключ, const QString& секрет, QString* error) override;
    std::optional<QString> прочитать(const QString& ключ) override;
    int size() const { return int(m_секреты.size()); }

private:
    QHash<QString, QString> m_секреты;
};

// Secrets in a file only its owner may read or write (mode 0600), as JSON of key and text.
// A file that others may read is closed to them (mode 0600) and kept, and the user is told
// once; one whose mode cannot be changed gives no secret and takes none. A file that does
// not parse gives no secret; the next save moves it aside under a dated name
// ("secrets_поврежден_<date>.json") and begins a new one. Saving one secret never loses another.
class ФайлСекретов final : public ХранилищеСекретов {
public:
    explicit ФайлСекретов(QString путь);
    bool сохранить(const QString& ключ, const QString& секрет, QString* error) override;
    std::optional<QString> прочитать(const QString& ключ) override;
    QString ошибкаЧтения() const override { return m_ошибка; }
    QString замечаниеСохранения() const override { return m_замечание; }
    QString гдеХранится() override;
    QString путь() const { return m_путь; }
    // The file beside the settings file: "secrets.json" in the user's configuration folder.
    static QString путьПоУмолчанию();

private:
    enum class Состояние { Цел, Недоступен, Поврежден };
    // The secrets of the file; nothing (with m_ошибка set) when it cannot be trusted.
    std::optional<QHash<QString, QString>> загрузить(Состояние* состояние = nullptr);
    QString m_путь;
    QString m_ошибка;
    QString m_замечание;
};

// Secrets in the desktop's keyring (the Secret Service over D-Bus) under a service name.
// Every call waits for the keyring's answer; `доступно()` is false when none answers.
class СвязкаКлючей final : public ХранилищеСекретов {
public:
    explicit СвязкаКлючей(QString служба = QStringLiteral("tessera"));
    bool сохранить(const QString& ключ, const QString& секрет, QString* error) override;
    std::optional<QString> прочитать(const QString& ключ) override;
    QString ошибкаЧтения() const override { return m_ошибка; }
    // Whether a keyring answers (asked once per store, by reading a key that is not there).
    bool доступно() override;
    QString гдеХранится() override { return QStringLiteral("в связке ключей рабочего стола"); }

private:
    QString m_служба;
    QString m_ошибка;
    std::optional<bool> m_доступно;
};

// The program's store: the keyring when it answers, else the 0600 file. A secret left in
// the file from a session without keyring is still found, and moves to the keyring when saved.
// A save that went to the file says so (замечаниеСохранения), with or without a keyring.
// A keyring that answers but refuses to store a secret gives it to the file, and the save
// says so (замечаниеСохранения); one that refuses to remove a secret fails the save.
class СекретыПользователя final : public ХранилищеСекретов {
public:
    // `связка`: the keyring (any store whose доступно() tells whether it answers).
    СекретыПользователя(std::unique_ptr<ХранилищеСекретов> связка, std::unique_ptr<ФайлСекретов> файл);
    // The keyring of the program's service name and the file beside the settings file.
    static std::unique_ptr<СекретыПользователя> поУмолчанию();
    bool сохранить(const QString& ключ, const QString& секрет, QString* error) override;
    std::optional<QString> прочитать(const QString& ключ) override;
    QString ошибкаЧтения() const override { return m_ошибка; }
    QString замечаниеСохранения() const override { return m_замечание; }
    QString гдеХранится() override;
    bool связкаДоступна() { return m_связка && m_связка->доступно(); }

private:
    std::unique_ptr<ХранилищеСекретов> m_связка;
    std::unique_ptr<ФайлСекретов> m_файл;
    QString m_ошибка;
    QString m_замечание;
};
