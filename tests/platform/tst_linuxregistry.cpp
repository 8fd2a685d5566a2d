// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "platform/LinuxRegistry.h"
#include <QProcess>
#include <QSet>
#include <unistd.h>

using namespace sq;

namespace {
const QString kVersionKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
const QString kMsInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSInfo");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
} // namespace

// Only the first test needs the machine's own account data as its expected value. The case test
// compares two lookups with each other, and the remaining ones feed fixed strings, so they give
// the same result under each account.
class TestLinuxRegistry : public QObject {
    Q_OBJECT
private slots:
    // The owner is the account's full name as the password database gives
    // it, read here through getent: the first comma field, trimmed, with "&"
    // standing for the login name with a capital first letter.
    void ownerIsTheAccountsFullName()
    {
        QProcess getent;
        getent.start(QStringLiteral("getent"), {QStringLiteral("passwd"), QString::number(getuid())});
        // The wait also fails when getent cannot be started. An exit code other than 0 covers a
        // user id without an entry, as in some containers; neither case says anything about the
        // code under test, so the test is skipped.
        if (!getent.waitForFinished(10000) || getent.exitCode() != 0)
            QSKIP("getent cannot read the password database");
        // A passwd entry has seven fields separated by colons, with the login name at index 0 and
        // the comment at index 4. The split keeps empty fields, so the count stays 7 for an
        // account without a full name.
        const QStringList fields = QString::fromLocal8Bit(getent.readAllStandardOutput()).trimmed().split(':');
        QCOMPARE(fields.size(), 7);
        const QString login = fields[0];
        QString expected = fields[4].split(',').first().trimmed();
        // With the login "ada", "& Lovelace" becomes "Ada Lovelace". An empty first field stays
        // empty, and then an empty owner is expected.
        expected.replace('&', login.left(1).toUpper() + login.mid(1));
        QCOMPARE(linuxRegistryString(kVersionKey, QStringLiteral("RegisteredOwner")), expected);
    }

    void namesIgnoreCase_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("canonicalKey");
        QTest::addColumn<QString>("canonicalValue");

        QTest::newRow("owner, key lower case") << "software\\microsoft\\windows\\currentversion"
                                               << "RegisteredOwner" << kVersionKey << "RegisteredOwner";
        QTest::newRow("owner, value upper case")
            << kVersionKey << "REGISTEREDOWNER" << kVersionKey << "RegisteredOwner";
        QTest::newRow("msinfo, mixed case") << "Software\\MICROSOFT\\shared tools\\msinfo"
                                            << "path" << kMsInfoKey << "PATH";
    }
    void namesIgnoreCase()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, canonicalKey);
        QFETCH(QString, canonicalValue);
        // The owner differs from machine to machine, so the row compares two spellings of one
        // lookup instead of naming a fixed text.
        QCOMPARE(linuxRegistryString(key, value), linuxRegistryString(canonicalKey, canonicalValue));
    }

    void unknownAndUnkeptValuesAreEmpty_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        QTest::newRow("organisation is not kept") << kVersionKey << "RegisteredOrganization";
        QTest::newRow("organisation, other case") << kVersionKey.toLower() << "registeredorganization";
        QTest::newRow("msinfo location") << kLocationKey << "MSINFO";
        // A value name counts only together with its own key. This row and the next two pair a
        // name used elsewhere in this test with a key that does not hold it.
        QTest::newRow("location key, PATH value") << kLocationKey << "PATH";
        QTest::newRow("msinfo key, MSINFO value") << kMsInfoKey << "MSINFO";
        QTest::newRow("owner value under another key") << kMsInfoKey << "RegisteredOwner";
        QTest::newRow("unknown value") << kVersionKey << "ProductName";
        QTest::newRow("unknown key") << "SOFTWARE\\Starquill"
                                     << "RegisteredOwner";
        // Only case is forgiven: a blank at the end of the key or the value name makes it a
        // different, unknown name.
        QTest::newRow("key with a trailing blank") << kVersionKey + " "
                                                   << "RegisteredOwner";
        QTest::newRow("value with a trailing blank") << kVersionKey << "RegisteredOwner ";
        QTest::newRow("empty key and value") << ""
                                             << "";
    }
    void unknownAndUnkeptValuesAreEmpty()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // QString equality treats null and empty alike, so the lookup may return either.
        QCOMPARE(linuxRegistryString(key, value), QString());
    }

    void fullNameFromGecos_data()
    {
        QTest::addColumn<QString>("gecos");
        QTest::addColumn<QString>("expected");

        QTest::newRow("name only") << "Ada Lovelace"
                                   << "Ada Lovelace";
        QTest::newRow("first comma field") << "Ada Lovelace,Room 7,555-0100,,"
                                           << "Ada Lovelace";
        // No full name is no owner: the login name is not a registered name.
        QTest::newRow("empty comment") << ""
                                       << "";
        QTest::newRow("only commas") << ",,,"
                                     << "";
        QTest::newRow("empty first field") << ",Room 7"
                                           << "";
        QTest::newRow("blanks only") << "   ,Room 7"
                                     << "";
        QTest::newRow("blanks trimmed") << "  Ada Lovelace  ,x"
                                        << "Ada Lovelace";
        // The login passed in is always "ada": the text is cut at the comma to "& Lovelace", and
        // the "&" turns into "Ada".
        QTest::newRow("ampersand is the login name") << "& Lovelace,Room 7"
                                                     << "Ada Lovelace";
        QTest::newRow("ampersand alone") << "&"
                                         << "Ada";
        QTest::newRow("non-ASCII kept") << QString::fromUtf8("Zoë Ångström") << QString::fromUtf8("Zoë Ångström");
    }
    void fullNameFromGecos()
    {
        QFETCH(QString, gecos);
        QFETCH(QString, expected);
        // The sq:: is needed: inside the class the slot of the same name hides the function under
        // test.
        QCOMPARE(sq::fullNameFromGecos(gecos, QStringLiteral("ada")), expected);
    }

    void programOnPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("executables");
        QTest::addColumn<QString>("expected");

        QTest::newRow("nothing installed") << "/usr/local/bin:/usr/bin:/bin" << QStringList{} << "";
        QTest::newRow("found in a later folder")
            << "/usr/local/bin:/usr/bin" << QStringList{"/usr/bin/hardinfo"} << "/usr/bin/hardinfo";
        // The search goes through the program names first and the folders second, so hardinfo2 in
        // the second folder beats gnome-system-monitor in the first.
        QTest::newRow("preferred program wins over folder order")
            << "/usr/local/bin:/usr/bin" << QStringList{"/usr/local/bin/gnome-system-monitor", "/usr/bin/hardinfo2"}
            << "/usr/bin/hardinfo2";
        // The order of this list has no influence, as it is turned into a set; only the order of
        // the folders in the path decides.
        QTest::newRow("same program: first folder wins")
            << "/opt/bin:/usr/bin" << QStringList{"/usr/bin/kinfocenter", "/opt/bin/kinfocenter"}
            << "/opt/bin/kinfocenter";
        QTest::newRow("last resort in the list")
            << "/usr/bin" << QStringList{"/usr/bin/xfce4-taskmanager"} << "/usr/bin/xfce4-taskmanager";
        QTest::newRow("unlisted program ignored") << "/usr/bin" << QStringList{"/usr/bin/htop"} << "";
        // Shells read an empty PATH entry as the current folder. The bare "hardinfo" in the set
        // would be found if the search did the same, so the row fails on such a candidate.
        QTest::newRow("empty entry is not the current folder")
            << ":/usr/bin" << QStringList{"hardinfo", "/usr/bin/mate-system-monitor"} << "/usr/bin/mate-system-monitor";
        // The set holds the cleaned forms of what "bin" and "./tools" would yield, so a search
        // that took relative entries would find a program here.
        QTest::newRow("relative entry skipped")
            << "bin:./tools:/usr/bin" << QStringList{"bin/hardinfo", "tools/hardinfo"} << "";
        QTest::newRow("trailing slash and dot segments cleaned")
            << "/usr/local/./bin/" << QStringList{"/usr/local/bin/hardinfo"} << "/usr/local/bin/hardinfo";
        // Joining must not double the slash: the set knows "/hardinfo", and "//hardinfo" would not
        // match it.
        QTest::newRow("root folder") << "/" << QStringList{"/hardinfo"} << "/hardinfo";
        QTest::newRow("empty PATH") << "" << QStringList{"hardinfo"} << "";
    }
    void programOnPath()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, executables);
        QFETCH(QString, expected);
        // This set stands in for the file system, so the rows do not depend on what is installed.
        const QSet<QString> files(executables.cbegin(), executables.cend());
        QStringList asked;
        // The callback answers from the set and also records each candidate, including the ones it
        // turns down.
        const QString found = findProgramOnPath(systemInfoProgramNames(), path, [&](const QString &candidate) {
            asked << candidate;
            return files.contains(candidate);
        });
        QCOMPARE(found, expected);
        // The result alone would not show a relative candidate that was asked about and refused,
        // so each recorded path is checked for a leading slash.
        for (const QString &candidate : std::as_const(asked))
            QVERIFY2(candidate.startsWith(QLatin1Char('/')), qPrintable(candidate));
    }
};

SQ_TEST_MAIN(TestLinuxRegistry)
#include "tst_linuxregistry.moc"
