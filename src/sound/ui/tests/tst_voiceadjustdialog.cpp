/*
 * Drives the voice adjustment dialog with clicks, keys and direct calls, on a real engine whose
 * voice only records what it is asked to say. The engine is set to 120, 40 and 80 before each
 * test, so kept, changed and restored values can be told apart. Six tests build the dialog
 * themselves. The last two let an engine open it, one through Install and one through the desktop
 * factory, and work on it from a timer while the modal dialog is running.
 */
#include "AudioMixer.h"
#include "DesktopSpeech.h"
#include "JapaneseSpeech.h"
#include "VoiceAdjustDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// Takes the place of a synthesizer: notes each text with the settings used for it and hands back a
// short sound, so the engine has something to play.
class RecordingVoice final : public Voice {
public:
    bool Synthesize(const QString& text, const VoiceSettings& settings, Pcm& out) override
    {
        spoken.append(text);
        used.append(settings);
        out.rate = 16000;
        // 1600 samples at a rate of 16000 make a tenth of a second.
        out.samples.assign(1600, 1000);
        return true;
    }
    QString Name() const override { return QStringLiteral("recording"); }
    QStringList spoken;
    // Runs parallel to `spoken`: the entry at an index holds the settings for the text at that
    // index.
    QList<VoiceSettings> used;
};

}  // namespace

class TestVoiceAdjustDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithTheEngineSettings();
    void okKeepsTheChosenValues();
    void cancelReturnsToTheOpeningValues();
    void trialSpeaksWithTheChosenValues();
    void defaultButtonRestoresTheStandardVoice();
    void keyboardMovesTheSliders();
    void engineOpensItModalToItsOwner();
    void desktopEngineKeepsTheVoice();

private:
    // The engine is built on a reference to this mixer, so the mixer has to live longer.
    std::unique_ptr<AudioMixer> mixer;
    // Only borrowed: the engine owns the voice, and the pointer is good until cleanup destroys the
    // engine.
    RecordingVoice* voice = nullptr;
    std::unique_ptr<JapaneseSpeech> engine;
};

void TestVoiceAdjustDialog::init()
{
    mixer = std::make_unique<AudioMixer>();
    auto v = std::make_unique<RecordingVoice>();
    // Taken before the move, after which `v` is empty.
    voice = v.get();
    engine = std::make_unique<JapaneseSpeech>(*mixer, std::move(v));
    engine->SetSettings(VoiceSettings{120, 40, 80});
}

void TestVoiceAdjustDialog::cleanup()
{
    // Engine first, because it still refers to the mixer.
    engine.reset();
    mixer.reset();
}

void TestVoiceAdjustDialog::opensWithTheEngineSettings()
{
    VoiceAdjustDialog dialog(*engine, QStringLiteral("音声の調節"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("音声の調節"));
    QCOMPARE(dialog.Chosen(), (VoiceSettings{120, 40, 80}));
    // Looks the controls up by object name instead of through the members, so the names are
    // checked along with the values.
    QCOMPARE(dialog.findChild<QSlider*>(QStringLiteral("sldRate"))->value(), 120);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblRate"))->text(), QStringLiteral("120%"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblPitch"))->text(), QStringLiteral("40"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblVolume"))->text(), QStringLiteral("80%"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("キャンセル"));
}

void TestVoiceAdjustDialog::okKeepsTheChosenValues()
{
    VoiceAdjustDialog dialog(*engine, QStringLiteral("音声の調節"));
    dialog.show();
    dialog.sldRate->setValue(150);
    dialog.sldPitch->setValue(64);
    dialog.sldVolume->setValue(55);
    QCOMPARE(dialog.lblRate->text(), QStringLiteral("150%"));
    QCOMPARE(engine->Settings(), (VoiceSettings{120, 40, 80}));  // nothing changes before OK
    // A real click, which also tests the way from the button box to the overridden accept.
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(engine->Settings(), (VoiceSettings{150, 64, 55}));
}

// The trial is what makes this test worth having: it has already put rate 60 into the engine, so
// Cancel must restore 120 and not merely leave things alone.
void TestVoiceAdjustDialog::cancelReturnsToTheOpeningValues()
{
    VoiceAdjustDialog dialog(*engine, QStringLiteral("音声の調節"));
    dialog.show();
    dialog.sldRate->setValue(60);
    QTest::mouseClick(dialog.cmdTrial, Qt::LeftButton);
    QCOMPARE(engine->Settings().rate, 60);
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(engine->Settings(), (VoiceSettings{120, 40, 80}));
    QCOMPARE(engine->Status(), SpeechEngine::kIdle);  // the trial line is cut off
}

void TestVoiceAdjustDialog::trialSpeaksWithTheChosenValues()
{
    VoiceAdjustDialog dialog(*engine, QStringLiteral("音声の調節"));
    dialog.show();
    dialog.sldPitch->setValue(90);
    QTest::mouseClick(dialog.cmdTrial, Qt::LeftButton);
    QCOMPARE(voice->spoken, QStringList{VoiceAdjustDialog::kTrialLine});
    // Only the pitch was moved, so rate and volume must still be the 120 and 80 from the opening.
    QCOMPARE(voice->used.value(0), (VoiceSettings{120, 90, 80}));
    QCOMPARE(engine->Status(), SpeechEngine::kSpeaking);
}

void TestVoiceAdjustDialog::defaultButtonRestoresTheStandardVoice()
{
    VoiceAdjustDialog dialog(*engine, QStringLiteral("音声の調節"));
    dialog.show();
    QTest::mouseClick(dialog.cmdDefault, Qt::LeftButton);
    QCOMPARE(dialog.Chosen(), VoiceSettings{});
    // The dialog opened at 80%, so 100% shows that the label followed the reset.
    QCOMPARE(dialog.lblVolume->text(), QStringLiteral("100%"));
}

void TestVoiceAdjustDialog::keyboardMovesTheSliders()
{
    VoiceAdjustDialog dialog(*engine, QStringLiteral("音声の調節"));
    dialog.show();
    // Keys and focus depend on a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.sldRate->setFocus();
    QTest::keyClick(dialog.sldRate, Qt::Key_Right);
    // One arrow key is one single step: 120 + 5.
    QCOMPARE(dialog.sldRate->value(), 125);
    // End jumps to the top of the range.
    QTest::keyClick(dialog.sldRate, Qt::Key_End);
    QCOMPARE(dialog.lblRate->text(), QStringLiteral("200%"));
    QTest::keyClick(&dialog, Qt::Key_Return);  // OK is the default button
    QCOMPARE(engine->Settings().rate, 200);
}

void TestVoiceAdjustDialog::engineOpensItModalToItsOwner()
{
    QList<VoiceSettings> closed;
    VoiceAdjustDialog::Install(*engine, [&closed](const VoiceSettings& settings) { closed.append(settings); });
    QWidget panel;
    panel.show();
    bool seen = false;
    // ShowAdjustDialog does not return until the dialog is closed, so the work on it is queued
    // beforehand. The timer fires once the dialog's own event loop runs.
    QTimer::singleShot(0, this, [&] {
        // Finding it below `panel` shows that the owner became its parent.
        auto* dialog = panel.findChild<VoiceAdjustDialog*>();
        QVERIFY(dialog);
        seen = true;
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("音声の調節"));
        dialog->sldVolume->setValue(30);
        dialog->accept();
    });
    engine->ShowAdjustDialog(&panel, QStringLiteral("音声の調節"));
    // A failed QVERIFY inside the lambda leaves only the lambda; this flag tells the test itself
    // that the dialog was found.
    QVERIFY(seen);
    QCOMPARE(engine->Settings().volume, 30);
    QVERIFY(!panel.findChild<VoiceAdjustDialog*>());  // gone once closed
    // Exactly one report, with the new volume beside the untouched rate and pitch.
    QCOMPARE(closed, (QList<VoiceSettings>{VoiceSettings{120, 40, 30}}));
}

// The program's engine starts with the voice kept from the last run, and the
// dialog's values are kept for the next.
void TestVoiceAdjustDialog::desktopEngineKeepsTheVoice()
{
    VoiceSettings kept{150, 30, 80};
    std::unique_ptr<SpeechEngine> made = DesktopSpeechFactory(*mixer, QString(), kept)();
    QVERIFY2(made, "MeCab with its dictionary and espeak-ng are needed");
    // The factory returns the general interface, but the object it makes is a JapaneseSpeech, so
    // the cast holds.
    auto& desktop = static_cast<JapaneseSpeech&>(*made);
    QCOMPARE(desktop.Settings(), (VoiceSettings{150, 30, 80}));
    QWidget panel;
    panel.show();
    QTimer::singleShot(0, this, [&] {
        auto* dialog = panel.findChild<VoiceAdjustDialog*>();
        QVERIFY(dialog);
        dialog->sldRate->setValue(90);
        dialog->accept();
    });
    desktop.ShowAdjustDialog(&panel, QStringLiteral("音声の調節"));
    // `kept` was changed through the reference given to the factory, without any further call by
    // the test.
    QCOMPARE(kept, (VoiceSettings{90, 30, 80}));
    // キャンセル keeps what was there.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = panel.findChild<VoiceAdjustDialog*>();
        QVERIFY(dialog);
        dialog->sldPitch->setValue(70);
        dialog->reject();
    });
    desktop.ShowAdjustDialog(&panel, QStringLiteral("音声の調節"));
    // reject put the opening pitch of 30 back before the settings were reported, so the 70 never
    // reached `kept`.
    QCOMPARE(kept, (VoiceSettings{90, 30, 80}));
}

// Widgets need a full QApplication, unlike the tests for the files.
QTEST_MAIN(TestVoiceAdjustDialog)
#include "tst_voiceadjustdialog.moc"
