#pragma once

#include <QString>

#include <stdexcept>

// A failure inside an engine operation. It carries a number and a
// description, which the reset shows in its message box.
class EngineError : public std::runtime_error {
public:
    enum Code {
        Overflow = 6,
        IndexOutOfRange = 9,
        FileNotFound = 53,
        FileAccess = 75,
        ReadPastEnd = 62,
    };

    EngineError(int code, const QString& description)
        : std::runtime_error(description.toStdString()),
          code_(code),
          description_(description)
    {
    }

    int code() const { return code_; }
    const QString& description() const { return description_; }

    static EngineError indexOutOfRange()
    {
        return EngineError(IndexOutOfRange, QStringLiteral("インデックスが有効範囲にありません。"));
    }
    static EngineError overflow() { return EngineError(Overflow, QStringLiteral("オーバーフローしました。")); }
    static EngineError fileNotFound()
    {
        return EngineError(FileNotFound, QStringLiteral("ファイルが見つかりません。"));
    }
    static EngineError fileAccess() { return EngineError(FileAccess, QStringLiteral("パス名が無効です。")); }

private:
    int code_;
    QString description_;
};
