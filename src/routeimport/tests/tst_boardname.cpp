// Names as the board prints them: full-width ASCII and kana, 〓 for what code
// page 932 cannot hold.

#include "BoardName.h"

#include <QTest>

class TestBoardName : public QObject {
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
};

// The three flags are independent: a line break next to an ASCII digit sets widened and blanked
// together, while a 〓 alone sets replaced.
void TestBoardName::convert_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("keepWidth");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("widened");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("blanked");
    QTest::newRow("kanji as they are") << "本町三丁目" << false << "本町三丁目" << false << false << false;
    QTest::newRow("ASCII letters and digits") << "本町3丁目" << false << "本町３丁目" << true << false << false;
    QTest::newRow("space and punctuation") << "A-1 (東)" << false << "Ａ－１　（東）" << true << false << false;
    QTest::newRow("tilde and backslash") << "~\\" << false << "～＼" << true << false << false;
    // A half-width voiced mark is a character of its own, so ｺ and ﾞ come out as the single ゴ and
    // the text gets shorter.
    QTest::newRow("half-width kana") << "梅ｹ丘ｺﾞﾙﾌ場" << false << "梅ケ丘ゴルフ場" << true << false << false;
    QTest::newRow("semi-voiced and vu") << "ﾊﾟｰｸｳﾞｨﾗ" << false << "パークヴィラ" << true << false << false;
    // ア has no voiced form, so the mark stays behind it as a full-width character.
    QTest::newRow("a mark that composes with nothing") << "ｱﾞ｡" << false << "ア゛。" << true << false << false;
    QTest::newRow("keep width") << "本町3ｹ" << true << "本町3ｹ" << false << false << false;
    // 𠮷 takes two UTF-16 units but must give one 〓, not two.
    QTest::newRow("not in code page 932") << "𠮷田" << false << "〓田" << false << true << false;
    QTest::newRow("not in code page 932, width kept") << "Café" << true << "Caf〓" << false << true << false;
    QTest::newRow("a line break") << "本町\n3" << false << "本町　３" << true << false << true;
    // With the width kept, the tab becomes a plain space; the row above gets a full-width one.
    QTest::newRow("a tab, width kept") << "本町\t3" << true << "本町 3" << false << false << true;
}

// Text and flags come from one call, so a flag that disagrees with the text shows up in its own
// row.
void TestBoardName::convert()
{
    QFETCH(QString, name);
    QFETCH(bool, keepWidth);
    QFETCH(QString, shown);
    QFETCH(bool, widened);
    QFETCH(bool, replaced);
    QFETCH(bool, blanked);
    const BoardName::Result r = BoardName::Convert(name, keepWidth);
    QCOMPARE(r.text, shown);
    QCOMPARE(r.widened, widened);
    QCOMPARE(r.replaced, replaced);
    QCOMPARE(r.blanked, blanked);
}

QTEST_APPLESS_MAIN(TestBoardName)
#include "tst_boardname.moc"
