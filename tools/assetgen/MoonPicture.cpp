// SPDX-License-Identifier: MIT
#include "AssetGen.h"
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Picture layout, in pixels of the final 262 x 324 image.
constexpr int kWidth = 262;
constexpr int kHeight = 324;
constexpr double kRadius = 105.0;
constexpr double kCentreX = 131.0;
constexpr double kCentreY = 113.0;

// Lattice value noise on the sphere's surface, summed over octaves: the
// grain of the highlands and the ragged shores of the maria.
double hash3(int x, int y, int z)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xffffff) / double(0xffffff);
}

double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

double valueNoise(double x, double y, double z)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
    const double fx = smooth(x - xi), fy = smooth(y - yi), fz = smooth(z - zi);
    double result = 0;
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) * (dz ? fz : 1 - fz);
                result += w * hash3(xi + dx, yi + dy, zi + dz);
            }
    return result;
}

double fbm(double x, double y, double z, int octaves)
{
    double sum = 0, amplitude = 0.5, scale = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * (valueNoise(x * scale, y * scale, z * scale) - 0.5);
        scale *= 2.03;
        amplitude *= 0.5;
    }
    return sum;
}

struct Mare {
    double lon, lat; // centre, degrees
    double radiusLon, radiusLat;
    double darkness; // 0..1
};

// The familiar dark "face" of the near side, placed by eye.
const Mare kMaria[] = {
    {-58, 10, 24, 34, 0.95}, // Oceanus Procellarum
    {-46, 30, 16, 16, 0.95},  {-40, -8, 14, 12, 0.75}, {-17, 33, 22, 16, 1.00}, // Imbrium
    {19, 27, 12, 11, 0.95}, // Serenitatis
    {30, 7, 15, 12, 1.00}, // Tranquillitatis
    {12, 18, 8, 6, 0.80}, // between Serenitatis and Tranquillitatis
    {59, 17, 10, 8, 1.00}, // Crisium
    {51, -5, 9, 13, 0.90}, // Fecunditatis
    {34, -15, 8, 8, 0.90}, // Nectaris
    {-15, -20, 14, 11, 0.85}, // Nubium
    {-39, -24, 8, 8, 0.95}, // Humorum
    {-23, -9, 10, 7, 0.85}, // Cognitum
    {-30, 8, 12, 8, 0.80}, // Insularum
    {4, 13, 7, 5, 0.80}, // Vaporum
    {-8, 54, 34, 6, 0.65}, // Frigoris
    {2, 2, 5, 4, 0.60}, // Sinus Medii
    {86, 14, 5, 8, 0.80}, // at the eastern limb
    {87, -2, 4, 6, 0.70},     {-58, -22, 7, 7, 0.60},
};

struct Crater {
    double lon, lat, radius; // degrees
    double rays; // brightness of its ray system, 0 for none
    double brightness = 1; // above 1: a fresh, bright little crater
};

struct Vec3 {
    double x, y, z;
};

Vec3 toVector(double lonDeg, double latDeg)
{
    // x to the right (east on the picture), y up, z towards the viewer.
    const double lon = lonDeg * kDeg, lat = latDeg * kDeg;
    return {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
}

double dot(const Vec3 &a, const Vec3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return smooth(t);
}

class MoonSurface {
public:
    MoonSurface()
    {
        std::mt19937 random(1969);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // Named landmarks with ray systems first, then a field of small
        // craters, denser in the highlands by rejection below.
        m_craters
            = {{-11.4, -43.3, 2.6, 1.0}, {-20.1, 9.6, 2.8, 0.45},  {-38.0, 8.1, 1.0, 0.3},   {-47.5, 23.7, 0.9, 0.3},
               {60.0, -5.0, 1.0, 0.25},  {-9.0, -25.0, 2.6, 0.0},  {-4.0, -13.0, 2.4, 0.0},  {-1.0, -9.0, 1.6, 0.0},
               {25.0, -21.0, 3.2, 0.0},  {-15.0, -59.0, 3.5, 0.0}, {-54.0, -47.0, 3.0, 0.0}, {35.0, 57.0, 2.0, 0.0},
               {-9.0, 51.0, 2.6, 0.0},   {-50.0, 42.0, 1.4, 0.0},  {10.0, -30.0, 2.0, 0.0}};
        while (m_craters.size() < 420) {
            const double lon = (unit(random) * 2 - 1) * 88;
            const double lat = std::asin(unit(random) * 2 - 1) / kDeg;
            const double radius = 0.35 + std::pow(unit(random), 3.0) * 2.2;
            const double inMare = mareAmount(toVector(lon, lat));
            if (unit(random) < inMare * 0.8)
                continue;
            const double brightness = unit(random) < 0.12 ? 1.6 + unit(random) : 1.0;
            m_craters.push_back({lon, lat, radius, 0.0, brightness});
        }
        for (const Crater &c : m_craters) {
            m_centres.push_back(toVector(c.lon, c.lat));
            m_reach.push_back(std::cos(1.5 * c.radius * kDeg));
        }
        for (size_t i = 0; i < m_craters.size(); ++i) {
            if (m_craters[i].rays <= 0)
                continue;
            RaySystem system{i, {}, {}};
            const int count = 16 + int(unit(random) * 10);
            for (int r = 0; r < count; ++r) {
                system.directions.push_back(unit(random) * 2 * kPi);
                system.lengths.push_back(15 + unit(random) * 70);
            }
            m_rays.push_back(system);
        }
    }

    double mareAmount(const Vec3 &p) const
    {
        // Warped coordinates bend the basins' outlines away from ellipses.
        const double lat
            = std::asin(std::clamp(p.y, -1.0, 1.0)) / kDeg + 9 * fbm(p.x * 2.5 + 3, p.y * 2.5, p.z * 2.5, 4);
        const double lon = std::atan2(p.x, p.z) / kDeg + 9 * fbm(p.x * 2.5 - 7, p.y * 2.5 + 5, p.z * 2.5, 4);
        const double ragged = fbm(p.x * 9 + 11, p.y * 9 + 3, p.z * 9 + 7, 5) * 0.4;
        // Overlapping basins merge into one dark plain, as the real ones do.
        double light = 1;
        for (const Mare &m : kMaria) {
            const double dl = (lon - m.lon) / m.radiusLon;
            const double db = (lat - m.lat) / m.radiusLat;
            const double d = std::sqrt(dl * dl + db * db) + ragged;
            light *= 1 - m.darkness * (1 - smoothstep(0.62, 1.2, d));
        }
        return 1 - light;
    }

    // Albedo at a point of the visible hemisphere, 0..1.
    double albedo(const Vec3 &p, double *mareOut) const
    {
        const double grain = fbm(p.x * 12, p.y * 12, p.z * 12, 6);
        const double mare = mareAmount(p);
        *mareOut = mare;
        // Maria are mottled too, more softly and on a larger scale.
        const double mottle = fbm(p.x * 7 + 5, p.y * 7 - 2, p.z * 7 + 1, 4);
        double a = 0.80 + grain * 0.16 - mare * (0.36 + mottle * 0.25);

        for (size_t i = 0; i < m_craters.size(); ++i) {
            const double cosAngle = dot(p, m_centres[i]);
            if (cosAngle < m_reach[i])
                continue;
            const Crater &c = m_craters[i];
            const double d = std::acos(std::min(cosAngle, 1.0)) / kDeg / c.radius;
            // At full Moon craters hardly show relief: a faint bright rim and
            // a slightly darker floor; the young ray craters shine.
            const double rim = std::exp(-std::pow((d - 1.0) / 0.2, 2.0));
            if (c.rays > 0) {
                a += rim * 0.08 + std::exp(-std::pow(d / 1.1, 2.0)) * 0.22;
            } else {
                a += rim * 0.035 * c.brightness - (d < 0.85 ? 0.025 : 0.0)
                    + std::exp(-std::pow(d / 0.7, 2.0)) * 0.12 * std::max(0.0, c.brightness - 1.0);
            }
        }

        for (const RaySystem &system : m_rays) {
            const Crater &c = m_craters[system.crater];
            const Vec3 &centre = m_centres[system.crater];
            const double angle = std::acos(std::clamp(dot(p, centre), -1.0, 1.0));
            if (angle < 1e-6)
                continue;
            // Direction from the crater across the surface, in the crater's
            // local east/north frame.
            const double dLon = std::atan2(p.x, p.z) - c.lon * kDeg;
            const double dLat = std::asin(std::clamp(p.y, -1.0, 1.0)) - c.lat * kDeg;
            const double heading = std::atan2(dLat, dLon * std::cos(c.lat * kDeg));
            const double reach = angle / kDeg;
            double ray = 0;
            for (size_t r = 0; r < system.directions.size(); ++r) {
                const double off = std::remainder(heading - system.directions[r], 2 * kPi);
                const double width = 0.03 + 0.7 / (reach + 10);
                ray += std::exp(-std::pow(off / width, 2.0)) * std::exp(-reach / system.lengths[r]);
            }
            const double streaks = 0.6 + 0.8 * valueNoise(reach * 0.35, heading * 6, 3.0);
            a += c.rays * 0.075 * std::min(ray, 1.2) * streaks * smoothstep(c.radius, c.radius * 2.2, reach);
        }
        return std::clamp(a, 0.0, 1.0);
    }

private:
    struct RaySystem {
        size_t crater;
        std::vector<double> directions;
        std::vector<double> lengths; // degrees over which each ray fades
    };
    std::vector<Crater> m_craters;
    std::vector<Vec3> m_centres;
    std::vector<double> m_reach; // cosine of the distance a crater's rim reaches
    std::vector<RaySystem> m_rays;
};

QImage renderMoonDisc(int ratio)
{
    // Rendered three times over and reduced: a smooth limb without a
    // separate antialiasing pass.
    constexpr int kOver = 3;
    const MoonSurface surface;
    const int size = (int(std::ceil(2 * kRadius)) + 2) * ratio;
    QImage big(size * kOver, size * kOver, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    const double r = kRadius * kOver * ratio;
    const double c = size * kOver / 2.0;
    for (int y = 0; y < big.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x) {
            const double u = (x + 0.5 - c) / r;
            const double v = -(y + 0.5 - c) / r;
            const double rr = u * u + v * v;
            if (rr >= 1.0)
                continue;
            const double mu = std::sqrt(1 - rr);
            const Vec3 p{u, v, mu};
            // A full Moon is nearly flat in brightness; a slight fall-off
            // towards the limb keeps it round.
            const double limb = 0.80 + 0.20 * std::pow(mu, 0.6);
            double mare = 0;
            const double level = surface.albedo(p, &mare) * limb;
            // Highlands a touch warm, the plains a touch cool.
            const double g = level * 245;
            const double warm = 5 - 9 * mare;
            line[x] = qRgb(std::clamp(int(g + warm), 0, 255), std::clamp(int(g + warm * 0.4), 0, 255),
                           std::clamp(int(g - warm * 0.6), 0, 255));
        }
    }
    QImage disc = big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    disc.setDevicePixelRatio(ratio);
    return disc;
}

struct Scale {
    double y; // of the baseline
    QStringList labels; // at equal steps from the left end
    QString caption;
};

void drawScale(QPainter &p, const Scale &scale, double left, double right)
{
    const QColor line(0xe8, 0xe8, 0xe8);
    p.setPen(QPen(line, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left, scale.y + 0.5), QPointF(right, scale.y + 0.5));
    const int steps = scale.labels.size() - 1;
    for (int i = 0; i <= steps * 4; ++i) {
        const double x = std::round(left + (right - left) * i / (steps * 4)) + 0.5;
        const bool major = i % 4 == 0;
        const bool half = i % 2 == 0;
        const double length = major ? 7 : (half ? 5 : 3);
        p.drawLine(QPointF(x, scale.y - length + 1), QPointF(x, scale.y + 0.5));
    }
    p.setFont(uiFont(10));
    const QFontMetricsF fm(p.font());
    for (int i = 0; i <= steps; ++i) {
        const double x = left + (right - left) * i / steps;
        const double w = fm.horizontalAdvance(scale.labels[i]);
        p.drawText(QPointF(std::round(x - w / 2), scale.y + 4 + fm.ascent()), scale.labels[i]);
    }
    p.setPen(QColor(0xa8, 0xc8, 0xf0));
    p.setFont(uiFont(9));
    const QFontMetricsF small(p.font());
    const double w = small.horizontalAdvance(scale.caption);
    p.drawText(QPointF(std::round((left + right - w) / 2), scale.y + 19 + small.ascent()), scale.caption);
}

} // namespace

namespace {

bool writeMoonPictureAt(const QString &file, int ratio)
{
    // At ratio 2 the same drawing on twice the pixels each way, for
    // screens of that density.
    QImage image(kWidth * ratio, kHeight * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QImage disc = renderMoonDisc(ratio);
    const QSizeF discSize = disc.deviceIndependentSize();
    p.drawImage(QPointF(kCentreX - discSize.width() / 2.0, kCentreY - discSize.height() / 2.0), disc);

    const double left = kCentreX - kRadius;
    const double right = kCentreX + kRadius;
    drawScale(p,
              {244,
               {QStringLiteral("0"), QStringLiteral("0.125"), QStringLiteral("0.25"), QStringLiteral("0.375"),
                QStringLiteral("0.5")},
               QStringLiteral("degrees")},
              left, right);
    drawScale(p,
              {287,
               {QStringLiteral("0"), QStringLiteral("7' 46.3\""), QStringLiteral("15' 32.6\""),
                QStringLiteral("23' 18.9\""), QStringLiteral("31' 5.2\"")},
               QStringLiteral("minutes ( ' ) and seconds ( \" ) of arc")},
              left, right);
    p.end();
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

bool writeMoonPicture(const QString &file)
{
    return writeMoonPictureAt(file, 1) && writeMoonPictureAt(doubleSizeFile(file), 2);
}

} // namespace assetgen
