// SPDX-License-Identifier: MIT
#include "../editor/EditorFixture.h"
#include "ProgramFixture.h"
#include "Sanitizers.h"
#include "program/ProgramWindows.h"
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <memory>
#include <sys/resource.h>

using namespace sq;
using namespace sq::test;

namespace {

constexpr qint64 kSize = 50LL * 1024 * 1024;
// A hang guard, not a benchmark: far above what a working open or save
// takes, but it stops one that would not end in reasonable time. It counts
// the test's own CPU time, so a loaded machine does not trip it; the
// sanitizers' unoptimised, instrumented code takes about five times as long.
constexpr qint64 kHangGuardMs = kAddressSanitizer ? 60000 : 20000;
// Open, show and save hold the document once (two bytes a character, and
// the blocks of its lines) plus pieces, never a second copy of it all.
constexpr long kPeakLimitMb = 4 * kSize / (1024 * 1024);
constexpr bool kMemoryIsMeasurable = !kAddressSanitizer; // the sanitizer's shadow memory counts too

struct WrittenFile {
    QByteArray sha256; // of the bytes followed by CR LF, as a save gives them back
    bool ok = false;
};

// Random bytes in 1 MB chunks, so the test holds no second copy. The head
// makes sure of a NUL, bytes that are no UTF-8 and every kind of line end.
WrittenFile writeBinaryFile(const QString &path)
{
    WrittenFile result;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return result;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QRandomGenerator random(20240601);
    static const char kHead[] = "\0\xC3\x28\xFF\xFE\x80\x9D\r\n\r\r\n\n\x85\x0B\x0C\r";
    const QByteArray head(kHead, sizeof kHead - 1);
    QByteArray chunk(1024 * 1024, Qt::Uninitialized);
    qint64 written = 0;
    while (written < kSize) {
        random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        if (written == 0)
            chunk.replace(0, head.size(), head);
        const qint64 n = qMin<qint64>(chunk.size(), kSize - written);
        if (file.write(chunk.constData(), n) != n)
            return result;
        hash.addData(QByteArrayView(chunk.constData(), n));
        written += n;
    }
    hash.addData(QByteArrayView("\r\n"));
    result.sha256 = hash.result();
    result.ok = file.flush();
    return result;
}

QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

// CPU time of the whole process, every thread, in the kernel and out.
qint64 cpuMs()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long peakMemoryMb()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

// A 50 MB binary file through the editor: it opens in reasonable time, is
// searched without a copy of it, and is saved back byte for byte, within
// four times its size in memory.
class TestLargeFileDrill : public ProgramFixture {
    Q_OBJECT

private slots:

    void binaryFileOpensAndSavesBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString original = dir.filePath("binary.dat");
        const WrittenFile written = writeBinaryFile(original);
        QVERIFY(written.ok);
        QCOMPARE(QFileInfo(original).size(), kSize);
        {
            QFile file(original);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray start = file.read(4096);
            QVERIFY(start.contains('\0'));
            QStringDecoder utf8(QStringConverter::Utf8);
            const QString decoded = utf8.decode(start);
            QVERIFY(!decoded.isEmpty());
            QVERIFY(utf8.hasError());
        }

        frmEdit *editor = openEditor();
        QVERIFY(editor);
        m_fake->dialogAnswers = {DialogAnswer::file(original)};
        qint64 start = cpuMs();
        keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
        editor->grab(); // the first paint of the text belongs to the open
        const qint64 openMs = cpuMs() - start;
        qInfo("open took %lld ms of CPU, peak memory %ld MB", openMs, peakMemoryMb());
        QCOMPARE(editor->currentFileName(), original);
        QVERIFY(!editor->isDocumentModified());
        QVERIFY(m_fake->callsOf("message").isEmpty());
        QVERIFY2(openMs < kHangGuardMs, qPrintable(QString("open took %1 ms").arg(openMs)));

        // A search through all of it (Find Next for a text it does not hold)
        // makes no copy of it. What the open left to do is done first.
        settle();
        editor->grab();
        const long peakAfterOpen = peakMemoryMb();
        m_fake->clear();
        SearchText = QStringLiteral("no such words");
        keyIntoBox(editor, Qt::Key_F3);
        QCOMPARE(m_fake->callsOf("message").size(), 1);
        qInfo("search: peak memory %ld MB", peakMemoryMb());
        if (kMemoryIsMeasurable)
            QVERIFY2(peakMemoryMb() <= peakAfterOpen * 105 / 100,
                     qPrintable(QString("peak memory %1 MB after the search, %2 MB before it")
                                    .arg(peakMemoryMb())
                                    .arg(peakAfterOpen)));

        m_fake->clear();
        start = cpuMs();
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        const qint64 saveMs = cpuMs() - start;
        qInfo("save took %lld ms of CPU, peak memory %ld MB", saveMs, peakMemoryMb());
        QVERIFY2(saveMs < kHangGuardMs, qPrintable(QString("save took %1 ms").arg(saveMs)));
        QCOMPARE(m_fake->kinds(), QStringList{}); // saved in place: no dialog, no message
        QCOMPARE(QFileInfo(original).size(), kSize + 2);
        QCOMPARE(sha256Of(original).toHex(), written.sha256.toHex());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"binary.dat"});
        if (kMemoryIsMeasurable)
            QVERIFY2(peakMemoryMb() <= kPeakLimitMb,
                     qPrintable(QString("peak memory %1 MB, more than %2 MB").arg(peakMemoryMb()).arg(kPeakLimitMb)));
    }
};

SQ_TEST_MAIN(TestLargeFileDrill)
#include "tst_largefiledrill.moc"
