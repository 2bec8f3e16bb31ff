/*
 * Checks that ReadWav turns 16-bit PCM bytes into mono samples and a rate, that it refuses other
 * input, and that WavFile's output reads back unchanged. The input comes from WavFixture or from
 * the local Wav helper, which lets a test choose the format fields. Each test fills its own Pcm,
 * so their order does not matter.
 */
#include "WavData.h"
#include "WavFixture.h"

#include <QTest>

class TestWavData : public QObject {
    Q_OBJECT

private slots:
    void readsMonoPcm();
    void mixesStereoDown();
    void skipsOtherChunks();
    void refusesOtherFiles_data();
    void refusesOtherFiles();
    void writesWhatItReads();
};

void TestWavData::readsMonoPcm()
{
    Pcm pcm;
    QVERIFY(ReadWav(WavFixture::SineWav(440, 500, 48000), pcm));
    QCOMPARE(pcm.rate, 48000);
    QCOMPARE(pcm.samples.size(), size_t(24000));
    QCOMPARE(pcm.samples[0], qint16(0));
}

// `extra` goes in untouched between the format and data chunks, so it must bring its own id, size
// and padding. `data` gets no padding either and should have an even length.
static QByteArray Wav(quint16 format, quint16 channels, quint16 bits, const QByteArray& data,
                      const QByteArray& extra = {})
{
    using namespace WavFixture;
    QByteArray fmt;
    PutLe16(fmt, format);
    PutLe16(fmt, channels);
    PutLe32(fmt, 16000);
    PutLe32(fmt, 16000u * channels * bits / 8);
    PutLe16(fmt, static_cast<quint16>(channels * bits / 8));
    PutLe16(fmt, bits);
    QByteArray body("WAVE");
    body += "fmt ";
    PutLe32(body, static_cast<quint32>(fmt.size()));
    body += fmt;
    body += extra;
    body += "data";
    PutLe32(body, static_cast<quint32>(data.size()));
    body += data;
    QByteArray out("RIFF");
    // The RIFF size counts from "WAVE" on, without the eight bytes in front of it.
    PutLe32(out, static_cast<quint32>(body.size()));
    return out + body;
}

void TestWavData::mixesStereoDown()
{
    QByteArray data;
    WavFixture::PutLe16(data, 1000);
    WavFixture::PutLe16(data, 3000);
    WavFixture::PutLe16(data, static_cast<quint16>(-2000));
    WavFixture::PutLe16(data, static_cast<quint16>(-4000));
    Pcm pcm;
    QVERIFY(ReadWav(Wav(1, 2, 16, data), pcm));
    QCOMPARE(pcm.rate, 16000);
    // Each pair is averaged: (1000 + 3000) / 2 = 2000 and (-2000 - 4000) / 2 = -3000.
    QCOMPARE(pcm.samples, (std::vector<qint16>{2000, -3000}));
}

void TestWavData::skipsOtherChunks()
{
    QByteArray list("LIST");
    // The size leaves out the padding byte: a reader stepping 3 bytes instead of 4 would miss
    // "data".
    WavFixture::PutLe32(list, 3);
    list += "abc";
    list += '\0';  // padding to an even size
    QByteArray data;
    WavFixture::PutLe16(data, 7);
    Pcm pcm;
    QVERIFY(ReadWav(Wav(1, 1, 16, data, list), pcm));
    QCOMPARE(pcm.samples, std::vector<qint16>{7});
}

void TestWavData::refusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // The explicit length keeps the NUL bytes, at which the text would otherwise end.
    QTest::newRow("not RIFF") << QByteArray("MThd\0\0\0\x06", 8);
    QTest::newRow("8-bit") << Wav(1, 1, 8, QByteArray(4, 'x'));
    QTest::newRow("float") << Wav(3, 1, 32, QByteArray(8, 'x'));
    QTest::newRow("cut short") << WavFixture::SineWav(440, 100).chopped(10);
    QTest::newRow("header only") << WavFixture::SineWav(440, 100).left(36);
}

void TestWavData::refusesOtherFiles()
{
    QFETCH(QByteArray, bytes);
    Pcm pcm;
    QVERIFY(!ReadWav(bytes, pcm));
    QVERIFY(pcm.samples.empty());
}

void TestWavData::writesWhatItReads()
{
    Pcm pcm;
    pcm.rate = 22050;
    pcm.samples = {0, 1, -1, 32767, -32768, 1234};
    const QByteArray file = WavFile(pcm);
    // 44 bytes of headers, then six samples of two bytes.
    QCOMPARE(file.size(), 44 + 12);
    QVERIFY(file.startsWith("RIFF"));
    Pcm back;
    QVERIFY(ReadWav(file, back));
    QCOMPARE(back.rate, pcm.rate);
    QCOMPARE(back.samples, pcm.samples);
}

QTEST_APPLESS_MAIN(TestWavData)
#include "tst_wavdata.moc"
