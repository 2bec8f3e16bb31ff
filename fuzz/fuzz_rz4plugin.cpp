// A ticket plug-in (.4SP) as the options page reads it and the preview draws
// it.
#include "FuzzCheck.h"
#include "Rz4PluginFile.h"
#include "Rz4TicketPainter.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// The preview is at most this big on the console; a bigger ticket is drawn
// clipped, which still runs every item through the painter.
constexpr int kMaxPicture = 320;

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

// Three tickets: an ordinary one, one at the edges of every argument and one
// with nothing to print.
Rz4TicketValues ValuesFor(std::size_t choice, const Rz4Plugin& plugin)
{
    Rz4TicketValues v;
    switch (choice % 3) {
        case 0:
            v.stopName = QStringLiteral("市役所前");
            v.dateText = QStringLiteral("05-01-2024");
            v.timeText = QStringLiteral("08:15:30");
            v.routeNumber = 12;
            v.ticketNumber = 7;
            v.dataIndex = 3;
            v.companyName = plugin.companies.value(0);
            break;
        case 1:
            v.stopName = QStringLiteral("中央駅前バスターミナル（北口）ｶﾀｶﾅ～－①𠮷") + QString(40, u'駅');
            v.dateText = QStringLiteral("9999/99/99");
            v.timeText = QStringLiteral("99:99:99");
            v.routeNumber = std::numeric_limits<qint32>::max();
            v.ticketNumber = std::numeric_limits<qint16>::min();
            v.dataIndex = std::numeric_limits<qint16>::max();
            v.companyName = plugin.companies.value(plugin.companies.size() - 1);
            break;
        default:
            break;
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("karuteo-fuzz-runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    qInstallMessageHandler(Quiet);
    static int argc = 1;
    static char name[] = "fuzz_rz4plugin";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives until the fuzzer exits
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Rz4PluginFile::Result result = Rz4PluginFile::Parse(FuzzBytes(data, size));
    if (!result.plugin) {
        FUZZ_CHECK(!result.error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(result.error.isEmpty());

    // The limits the format promises, which keep a plug-in cheap to draw.
    const Rz4Plugin& plugin = *result.plugin;
    const PluginInfo& info = plugin.info;
    FUZZ_CHECK(info.Reserved == 0);
    FUZZ_CHECK(info.PreviewWidth >= 1 && info.PreviewWidth <= Rz4PluginFile::kMaxPreviewSize);
    FUZZ_CHECK(info.PreviewHeight >= 1 && info.PreviewHeight <= Rz4PluginFile::kMaxPreviewSize);
    FUZZ_CHECK(info.CompanyCount == plugin.companies.size());
    FUZZ_CHECK(plugin.companies.size() <= Rz4PluginFile::kMaxCompanies);
    FUZZ_CHECK(plugin.items.size() <= Rz4PluginFile::kMaxItems);
    FUZZ_CHECK(plugin.notes.size() <= Rz4PluginFile::kMaxNotesLength);
    FUZZ_CHECK(info.StopRangeFrom <= info.StopRangeTo);
    for (const QString& company : plugin.companies)
        FUZZ_CHECK(!company.isEmpty() && company.size() <= Rz4PluginFile::kMaxCompanyLength);

    QImage picture(qMin(info.PreviewWidth, kMaxPicture), qMin(info.PreviewHeight, kMaxPicture), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    Rz4TicketPainter::Paint(painter, plugin, ValuesFor(size, plugin));
    FUZZ_CHECK(painter.isActive());
    return 0;
}
