// Shows the stop-name strip in its modes and faces, with a strip of your own
// to type into and the scroll's two sliders, and the segment digits in their
// sizes, faces and formats, so the widgets can be looked at without the
// board.

#include "ChimeiCtl_DX.h"
#include "JapaneseFonts.h"
#include "Tav_Degit.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Builds one window in two columns: sample strips above an editable strip on the left, a grid of
// digit displays on the right. Fixed tables drive the samples, and each row is turned into a
// configured widget by a small factory function. The digit buttons act on the whole set of
// displays at once. The editable strip takes its text and modes from input controls through Qt
// signals, which are connected only after the controls hold their starting values.
struct Sample {
    const char* caption;
    const char* name;
    qint16 tsugiwaMode;
    qint16 fontMode;
    bool bold;
};

// The board's own colours.
constexpr quint32 kBoardBack = 0x404040;
constexpr quint32 kBoardFore = 0x80C0FF;

ChimeiCtl_DX* MakeStrip(QWidget* parent, const Sample& sample)
{
    auto* strip = new ChimeiCtl_DX(parent);
    strip->SetBackColor(kBoardBack);
    strip->SetForeColor(kBoardFore);
    strip->SetTsugiwaMode(sample.tsugiwaMode);
    strip->SetFontMode(sample.fontMode);
    strip->SetFontBold(sample.bold);
    strip->SetSpeed(100);
    strip->SetScrollStartWait(300);
    strip->SetChimei(QString::fromUtf8(sample.name));
    return strip;
}

struct DigitSample {
    const char* caption;
    QVariant value;
    qint16 keta;
    qint16 size;
    qint16 style;
    qint16 zeroMode;
    qint16 fillZero;
    qint16 shift;
};

// Applies the row's format settings first and hands over the value last. The caption is left to
// the caller, which puts it in a label beside the widget.
Tav_Degit* MakeDigits(QWidget* parent, const DigitSample& sample)
{
    auto* digits = new Tav_Degit(parent);
    digits->SetKeta(sample.keta);
    digits->SetDegitSize(sample.size);
    digits->SetDegitStyle(sample.style);
    digits->SetZeroMode(sample.zeroMode);
    digits->SetFillZero(sample.fillZero);
    digits->SetShift(sample.shift);
    digits->SetValue(sample.value);
    return digits;
}

QGroupBox* DigitSamples(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("セグメント表示器 Tav_Degit"), parent);
    auto* grid = new QGridLayout(box);
    const DigitSample kSamples[] = {
        {"運賃 12345（4桁）", 12345, 4, 0, 1, 0, 0, 0},
        {"0 を空白に（ゼロモード 0）", 0, 4, 0, 1, 0, 0, 0},
        {"0 を表示（ゼロモード 1）", 0, 4, 0, 1, 1, 0, 0},
        {"-1（ゼロモード 0）", -1, 4, 0, 1, 0, 0, 0},
        {"0 詰め 3 桁", 5, 4, 0, 1, 0, 3, 0},
        {"1 桁左へ", 5, 4, 0, 1, 0, 0, 1},
        {"書体 A", 1230, 4, 0, 0, 0, 0, 0},
        {"書体 C", 1230, 4, 0, 2, 0, 0, 0},
        {"大きさ 1", 640, 4, 1, 1, 0, 0, 0},
        {"大きさ 2", 640, 4, 2, 1, 0, 0, 0},
        {"大きさ 3", 640, 4, 3, 1, 0, 0, 0},
        {"時計（2桁）", 9, 2, 0, 0, 0, 2, 0},
    };
    // Kept in the same order as kSamples, so all[k] is the widget built from kSamples[k]. The
    // button handlers rely on this.
    QList<Tav_Degit*> all;
    int row = 0;
    for (const DigitSample& sample : kSamples) {
        grid->addWidget(new QLabel(QString::fromUtf8(sample.caption), box), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        Tav_Degit* digits = MakeDigits(box, sample);
        all.append(digits);
        grid->addWidget(digits, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        ++row;
    }

    auto* buttons = new QHBoxLayout;
    auto* lit = new QPushButton(QStringLiteral("ランプテスト"), box);
    auto* blank = new QPushButton(QStringLiteral("消灯"), box);
    auto* values = new QPushButton(QStringLiteral("元の値"), box);
    buttons->addWidget(lit);
    buttons->addWidget(blank);
    buttons->addWidget(values);
    // After the loop, row is the first free row (12 for the 12 samples), so the buttons span both
    // columns there. The stretch on row 13 takes up spare height and keeps the samples packed at
    // the top.
    grid->addLayout(buttons, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);

    // The list is captured by value because the handler runs long after this function has
    // returned. The box is the context object, so the connection ends with it.
    QObject::connect(lit, &QPushButton::clicked, box, [all] {
        for (Tav_Degit* digits : all)
            digits->ResetDegit(true);
    });
    QObject::connect(blank, &QPushButton::clicked, box, [all] {
        for (Tav_Degit* digits : all)
            digits->ResetDegit(false);
    });
    // Copies the table as well as the list, since both are locals. Index 8, for example, gets 640
    // again. Only the value is set; the format settings from MakeDigits are not reapplied.
    QObject::connect(values, &QPushButton::clicked, box, [all, kSamples] {
        for (qsizetype k = 0; k < all.size(); ++k)
            all.at(k)->SetValue(kSamples[k].value);
    });
    return box;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Qt needs the application object before any widget exists.
    QApplication app(argc, argv);
    RegisterJapaneseFontSubstitutions();

    // Lives on the stack after app, so it is destroyed first and takes its child widgets with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("カルテオ 表示部品の見本"));
    auto* columns = new QHBoxLayout(&window);
    auto* layout = new QVBoxLayout;
    columns->addLayout(layout);
    columns->addWidget(DigitSamples(&window));

    // The warning is modal and comes up before the window is shown. Dismissing it lets the demo
    // carry on.
    const QStringList missing = MissingJapaneseFonts();
    if (!missing.isEmpty()) {
        QMessageBox::warning(&window, window.windowTitle(),
                             QStringLiteral("次のフォントが見つかりません。文字の形が実機と異なります：\n")
                                 + missing.join(QStringLiteral("、")));
    }

    auto* samples = new QGroupBox(QStringLiteral("停名表示器 ChimeiCtl_DX"), &window);
    auto* grid = new QGridLayout(samples);
    // Font mode 3 has no row here; it can be reached only through the font combo box below.
    const Sample kSamples[] = {
        {"「次は」なし・ゴシック体", "系統選別中", 0, 0, false},
        {"「次は」（「は」が小さい）", "市役所", 1, 0, false},
        {"「次は」（同じ大きさ）・明朝体", "中央公園", 2, 1, false},
        {"漢字はゴシック、それ以外は明朝", "バスターミナル", 0, 2, false},
        {"英数字はゴシック、それ以外は明朝", "ＪＲ駅前A", 0, 4, false},
        {"太字", "県庁前広場東口南", 0, 0, true},
        {"9文字以上はスクロール", "市立総合病院前東口南側ロータリー", 1, 0, false},
    };
    int row = 0;
    for (const Sample& sample : kSamples) {
        auto* caption = new QLabel(QString::fromUtf8(sample.caption), samples);
        grid->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(MakeStrip(samples, sample), row, 1);
        ++row;
    }
    layout->addWidget(samples);

    auto* own = new QGroupBox(QStringLiteral("試し表示"), &window);
    auto* form = new QFormLayout(own);
    // Starts with the same text as the line edit below, so the two agree before the first edit.
    auto* strip = MakeStrip(own, {"", "次の停留所名を入力", 1, 0, false});
    strip->setObjectName(QStringLiteral("ChimeiCtl"));
    strip->SetSpeed(100);
    // Replaces the 300 set by MakeStrip. This has to come before the wait slider is created,
    // because the slider reads its starting position back from the strip.
    strip->SetScrollStartWait(1500);
    form->addRow(strip);

    auto* text = new QLineEdit(QStringLiteral("次の停留所名を入力"), own);
    form->addRow(QStringLiteral("停名："), text);

    auto* tsugiwa = new QComboBox(own);
    // The item index is passed on as the mode number, so the order of the entries matters: the
    // third entry is mode 2.
    tsugiwa->addItems({QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
                       QStringLiteral("「次は」を表示（同じ大きさ）")});
    tsugiwa->setCurrentIndex(strip->TsugiwaMode());
    form->addRow(QStringLiteral("「次は」表示オプション："), tsugiwa);

    auto* fontMode = new QComboBox(own);
    // Index is mode here too. The combo box selects entry 0 when first filled, which matches the
    // font mode the strip was made with.
    fontMode->addItems(
        {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"), QStringLiteral("漢字はゴシック、それ以外は明朝"),
         QStringLiteral("漢字は明朝、それ以外はゴシック"), QStringLiteral("英数字はゴシック、それ以外は明朝")});
    form->addRow(QStringLiteral("フォント："), fontMode);

    auto* speed = new QSlider(Qt::Horizontal, own);
    // The range must be set before the value: a new slider stops at 99 and would clamp the strip's
    // 100. The upper end, 2000, also fits the qint16 cast in the handler.
    speed->setRange(1, 2000);
    speed->setValue(strip->Speed());
    auto* speedLabel = new QLabel(QString::number(speed->value()), own);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(speed);
    speedRow->addWidget(speedLabel);
    form->addRow(QStringLiteral("スクロール速度："), speedRow);

    auto* wait = new QSlider(Qt::Horizontal, own);
    wait->setRange(0, 3000);
    wait->setValue(strip->ScrollStartWait());
    auto* waitLabel = new QLabel(QString::number(wait->value()), own);
    auto* waitRow = new QHBoxLayout;
    waitRow->addWidget(wait);
    waitRow->addWidget(waitLabel);
    form->addRow(QStringLiteral("スクロール開始待ち："), waitRow);
    layout->addWidget(own);

    // Sends both modes and the text on every change, whichever control caused it. It takes no
    // parameters, so it can serve signals with different arguments; Qt drops the extra ones.
    const auto show = [=] {
        strip->SetTsugiwaMode(qint16(tsugiwa->currentIndex()));
        strip->SetFontMode(qint16(fontMode->currentIndex()));
        strip->SetChimei(text->text());
    };
    QObject::connect(text, &QLineEdit::textChanged, strip, show);
    QObject::connect(tsugiwa, &QComboBox::currentIndexChanged, strip, show);
    QObject::connect(fontMode, &QComboBox::currentIndexChanged, strip, show);
    // Runs only on later changes, which is why the label was given its first number by hand.
    QObject::connect(speed, &QSlider::valueChanged, strip, [=](int value) {
        speedLabel->setNum(value);
        strip->SetSpeed(qint16(value));
    });
    QObject::connect(wait, &QSlider::valueChanged, strip, [=](int value) {
        waitLabel->setNum(value);
        strip->SetScrollStartWait(value);
    });

    window.show();
    return app.exec();
}
