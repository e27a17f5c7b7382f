// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of the catalogue is embedded, decodes, and has its size.
#include "assets/catalogue.h"
#include "assets/jpeg.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace {
QSize expectedSize(const QString &file)
{
    if (file.startsWith(QLatin1String("digit")) || file == QLatin1String("blank.jpg"))
        return {54, 72};
    if (file.startsWith(QLatin1String("keyC")))
        return {154, 65};
    if (file == QLatin1String("keypad_cover.jpg"))
        return {233, 281};
    if (file.startsWith(QLatin1String("key")))
        return {73, 65};
    if (file.startsWith(QLatin1String("mark_")))
        return {9, 9};
    if (file == QLatin1String("tile.jpg"))
        return {32, 32};
    return {100, 100}; // the characters
}

// JPEG leaves the green a few levels off, more so beside a small coloured ball.
bool nearlyGreen(QRgb pixel, int tolerance = 6)
{
    return qRed(pixel) <= tolerance && qAbs(qGreen(pixel) - 128) <= tolerance &&
           qBlue(pixel) <= tolerance;
}
} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void everyPictureDecodesAtItsSize()
    {
        QSet<QString> files;
        QSet<QString> holders;
        for (const assets::CatalogueEntry &entry : assets::catalogue()) {
            const QString file = QString::fromLatin1(entry.file);
            QVERIFY2(!holders.contains(QString::fromLatin1(entry.holder)), entry.holder);
            holders.insert(QString::fromLatin1(entry.holder));
            files.insert(file);
            const QImage picture = assets::loadPicture(entry);
            QVERIFY2(!picture.isNull(), entry.file);
            QCOMPARE(picture.size(), expectedSize(file));
            // The header tells the size before decoding.
            QCOMPARE(assets::pictureSize(file), picture.size());
            // Opaque RGB32: every pixel's top byte is 0xff.
            QCOMPARE(picture.format(), QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    QVERIFY2(qAlpha(row[x]) == 255, entry.file);
            }
            QCOMPARE(picture.text(QStringLiteral("Description")),
                     QString::fromLatin1(entry.description));
        }
        QCOMPARE(holders.size(), 68);
        QCOMPARE(files.size(), 57);
    }

    // Above a device pixel ratio of 1 every picture is its twice-as-large twin,
    // painting at the same logical size, and showing the same drawing: scaled
    // down it matches the picture itself. At 1 nothing changes.
    void largePicturesForScaledScreens()
    {
        for (const assets::CatalogueEntry &entry : assets::catalogue()) {
            const QImage small = assets::loadPicture(entry, 1.0);
            QCOMPARE(small, assets::loadPicture(QString::fromLatin1(entry.file)));
            QCOMPARE(small.devicePixelRatio(), 1.0);
            for (const qreal ratio : {1.25, 2.0, 3.0}) {
                const QImage large = assets::loadPicture(entry, ratio);
                QVERIFY2(!large.isNull(), entry.file);
                QCOMPARE(large.size(), small.size() * 2);
                QCOMPARE(large.devicePixelRatio(), 2.0);
                QCOMPARE(large.deviceIndependentSize().toSize(), small.size());
                QCOMPARE(large.format(), QImage::Format_RGB32);
                QCOMPARE(large.text(QStringLiteral("Description")),
                         QString::fromLatin1(entry.description));
            }
            const QImage reduced =
                assets::loadPicture(entry, 2.0)
                    .scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // JPEG and the scaling move a pixel by a few levels; another
            // drawing differs by far more in at least 5 % of the pixels.
            int differing = 0;
            for (int y = 0; y < small.height(); ++y)
                for (int x = 0; x < small.width(); ++x) {
                    const QRgb a = small.pixel(x, y);
                    const QRgb b = reduced.pixel(x, y);
                    differing += qAbs(qRed(a) - qRed(b)) > 64 || qAbs(qGreen(a) - qGreen(b)) > 64 ||
                                 qAbs(qBlue(a) - qBlue(b)) > 64;
                }
            QVERIFY2(differing * 100 <= small.width() * small.height(),
                     qPrintable(QStringLiteral("%1: %2 pixels differ")
                                    .arg(QLatin1String(entry.file))
                                    .arg(differing)));
        }
    }

    void backgroundsAreTheWindowGreen()
    {
        // Every picture but the tile blends into the window: its corners are green.
        for (const assets::CatalogueEntry &entry : assets::catalogue()) {
            const QImage picture = assets::loadPicture(entry);
            const QRgb corner = picture.pixel(0, 0);
            if (QLatin1String(entry.file) == QLatin1String("tile.jpg")) {
                // The tile fills its picture: yellow to the corners.
                const QRgb centre = picture.pixel(16, 16);
                QVERIFY(qRed(centre) > 200 && qGreen(centre) > 180 && qBlue(centre) < 100);
                QVERIFY(qRed(corner) > 200 && qGreen(corner) > 180);
            } else if (!QLatin1String(entry.file).startsWith(QLatin1String("key")))
                QVERIFY2(nearlyGreen(corner, 16), entry.file);
        }
        const QImage blank = assets::loadPicture(QStringLiteral("blank.jpg"));
        QVERIFY(nearlyGreen(blank.pixel(27, 36)));
        const QImage one = assets::loadPicture(QStringLiteral("digit1.jpg"));
        bool hasWhite = false;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                hasWhite = hasWhite || qGray(one.pixel(x, y)) > 200;
        QVERIFY(hasWhite);
    }

    void brokenDataGivesANullPicture_data()
    {
        QTest::addColumn<QByteArray>("data");
        QFile file(QStringLiteral(":/pictures/digit7.jpg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray jpeg = file.readAll();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a jpeg") << QByteArray("GIF89a not a jpeg at all");
        QTest::newRow("header only") << jpeg.left(20);
    }
    void brokenDataGivesANullPicture()
    {
        QFETCH(QByteArray, data);
        QVERIFY(assets::decodeJpeg(data).isNull());
        QVERIFY(assets::jpegSize(data).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
