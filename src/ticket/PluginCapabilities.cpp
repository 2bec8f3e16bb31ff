/*
 * Turns the capability fields of a plug-in's info into display lines: five on what it can print,
 * four on the barcode only when it prints one, and a last one on switching the company name.
 */
#include "PluginCapabilities.h"

namespace {

QString Able(qint32 field)
{
    // Only 1 counts as able; 0 and other values give the negative text.
    return field == 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}

}  // namespace

QStringList CapabilityLines(const PluginInfo& info)
{
    QStringList lines{
        QStringLiteral("日付の印字 ") + Able(info.CanPrintDate),
        QStringLiteral("時刻の印字 ") + Able(info.CanPrintTime),
        QStringLiteral("系統番号の印字 ") + Able(info.CanPrintRoute),
        QStringLiteral("停名の印字 ") + Able(info.CanPrintStop),
        QStringLiteral("バーコード印字 ") + Able(info.CanPrintBarcode),
    };
    if (info.CanPrintBarcode == 1) {
        lines << QStringLiteral("バーコード本数 ---> ") + QString::number(info.BarcodeCount)
              << QStringLiteral("バーコード系統方式 ")
                     + (info.BarcodeRouteMode == 1 ? QStringLiteral("---> 連番式")
                                                   : QStringLiteral("---> 系統番号＋往復フラグ"))
              << QStringLiteral("設定可能な系統範囲 ") + QStringLiteral("---> 1 ～ ") + QString::number(info.MaxRoute)
              << QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.StopRangeFrom) + QStringLiteral(" ～ ")
                     + QString::number(info.StopRangeTo);
    }
    // CompanyCount is a number, not a flag: 3 companies must also read as able, and Able() would
    // accept only 1.
    lines << QStringLiteral("社名切り替え:")
                 + (info.CompanyCount >= 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可"));
    return lines;
}
