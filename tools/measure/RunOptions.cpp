/*
 * Walks the arguments once from left to right, starting from the defaults and overwriting them as
 * options appear. An argument is tried as --once, then as one of the caller's switches, then as an
 * option that takes the next argument as its value. The first one that fits none of these, or has
 * a bad value, ends the parse with an error.
 */
#include "RunOptions.h"

std::optional<RunOptions> ParseRunOptions(int argc, char** argv, const QHash<QString, int>& extraNames,
                                          const QStringList& switchNames, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    RunOptions options;
    options.label = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default platform"));
    options.extra = extraNames;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--once")) {
            options.once = true;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--")))
            return fail(QStringLiteral("unknown argument: ") + arg);
        const QString name = arg.mid(2);
        if (switchNames.contains(name)) {
            // A switch given twice is listed once, so the size of the list counts different
            // switches.
            if (!options.switches.contains(name))
                options.switches << name;
            continue;
        }
        const bool numeric =
            name == QLatin1String("runs") || name == QLatin1String("warmup") || extraNames.contains(name);
        if (!numeric && name != QLatin1String("label"))
            return fail(QStringLiteral("unknown option: ") + arg);
        if (i + 1 >= argc)
            return fail(arg + QStringLiteral(" needs a value"));
        // Steps past the value, so in "--label --once" the second word is the label's text and not
        // an option.
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (!numeric) {
            options.label = value;
            continue;
        }
        bool ok = false;
        const int number = value.toInt(&ok);
        // No warm-up at all is allowed, but 0 is refused for --runs and for the program's own
        // numbers.
        const int least = name == QLatin1String("warmup") ? 0 : 1;
        if (!ok || number < least)
            return fail(
                QStringLiteral("%1 needs a whole number of at least %2, not \"%3\"").arg(arg).arg(least).arg(value));
        if (name == QLatin1String("runs"))
            options.runs = number;
        else if (name == QLatin1String("warmup"))
            options.warmup = number;
        else
            options.extra[name] = number;
    }
    return options;
}
