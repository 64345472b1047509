// vantorel-emblem: draws the About box emblem, a strip of 45 frames of 60 x 60 stacked top to
// bottom, as one SVG file. A yellow stick figure stands before a purple wall, raises a hand,
// waves, closes its eyes with a grin and lowers the hand again.
//
// Every frame comes from the same drawing, driven by a Pose whose members are smooth functions
// of the frame number, so the motion has no jumps. The scenery and the body never move; they are
// written once into <defs> and reused by every frame. Frame 0 is never shown; frames 1 and 44
// are both the resting pose, so the loop closes without a jerk.
//
// Usage: vantorel-emblem OUT.svg

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>

namespace {

constexpr int kFrames = 45;
constexpr int kSize = 60;

// Where the figure's parts sit inside a frame.
constexpr double kShoulderY = 37.0;
constexpr double kLeftShoulderX = 22.5;
constexpr double kRightShoulderX = 37.5;
constexpr double kUpperArm = 9.0;
constexpr double kForearm = 8.0;
constexpr double kEyeY = 26.0;
constexpr double kEyeLeftX = 26.3;
constexpr double kEyeRightX = 33.7;

struct Pose {
    double upperArm;   // waving arm, degrees from hanging straight down, outward positive
    double forearm;    // same measure for the forearm, absolute
    double eyesClosed; // 0 wide open .. 1 shut in a happy arc
    double wickSway;   // degrees the wick leans
};

struct Point {
    double x;
    double y;
};

// 0 below e0, 1 above e1, an S-curve between: every pose channel is built from these.
double smoothstep(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// A direction given as degrees from straight down, turning towards +x.
Point along(Point from, double degrees, double length) {
    double r = degrees * std::numbers::pi / 180.0;
    return {from.x + length * std::sin(r), from.y + length * std::cos(r)};
}

// Short, locale-free number text for coordinates.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string pt(Point p) {
    return num(p.x) + "," + num(p.y);
}

Pose poseAt(int frame) {
    double k = frame;
    // Up during frames 1-8, down again during 34-42.
    double raised = smoothstep(1.0, 8.0, k) * (1.0 - smoothstep(34.0, 42.0, k));
    // Three and a bit swings while the hand is up; the swing fades in and out.
    double swing = smoothstep(7.0, 11.0, k) * (1.0 - smoothstep(25.0, 29.0, k));
    double wave = swing * 32.0 * std::sin(2.0 * std::numbers::pi * (k - 8.0) / 6.5);

    Pose pose{};
    pose.upperArm = lerp(28.0, 122.0, raised);
    pose.forearm = lerp(20.0, 168.0, raised) + wave;
    pose.eyesClosed = smoothstep(27.0, 31.0, k) * (1.0 - smoothstep(37.0, 41.0, k));
    pose.wickSway = 7.0 * std::sin(2.0 * std::numbers::pi * k / 22.0);
    return pose;
}

void writeScenery(std::ostream& out) {
    out << R"svg(    <linearGradient id="wall" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#7E5CB8"/>
      <stop offset="1" stop-color="#4A2F78"/>
    </linearGradient>
    <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#A4A8AE"/>
      <stop offset="1" stop-color="#6C7076"/>
    </linearGradient>
    <clipPath id="cell"><rect width="60" height="60"/></clipPath>
    <g id="stage">
      <rect width="60" height="47" fill="url(#wall)"/>
      <path d="M0,12h60M0,24h60M0,36h60" stroke="#5C3F8E" stroke-width="1"/>
      <path d="M0,13h60M0,25h60M0,37h60" stroke="#8E6EC6" stroke-width="1" opacity="0.6"/>
      <rect y="47" width="60" height="13" fill="url(#floor)"/>
      <rect y="46" width="60" height="1" fill="#3A2660"/>
      <rect y="47" width="60" height="1" fill="#C4C8CD"/>
      <ellipse cx="31" cy="54.5" rx="12" ry="2.6" fill="#5A5E64"/>
    </g>
)svg";
}

void writeBody(std::ostream& out) {
    out << R"svg(    <linearGradient id="stick" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#FFE36A"/>
      <stop offset="0.3" stop-color="#FFD21E"/>
      <stop offset="0.75" stop-color="#E8B410"/>
      <stop offset="1" stop-color="#B88A08"/>
    </linearGradient>
    <g id="body">
      <rect x="22" y="15" width="16" height="39.5" rx="5" fill="url(#stick)" stroke="#6E4E04"/>
      <path d="M23,19.5h14M23,49.5h14" stroke="#C8960C" stroke-width="1"/>
      <path d="M24.5,18v30" stroke="#FFF3B0" stroke-width="1.2" stroke-linecap="round"
            opacity="0.8"/>
    </g>
)svg";
}

void writeArm(std::ostream& out, Point shoulder, double upperDeg, double foreDeg) {
    Point elbow = along(shoulder, upperDeg, kUpperArm);
    Point hand = along(elbow, foreDeg, kForearm);
    std::string line = "M" + pt(shoulder) + "L" + pt(elbow) + "L" + pt(hand);
    out << "      <path d=\"" << line << "\" fill=\"none\" stroke=\"#3A3F45\" stroke-width=\"3.4\""
        << " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
        << "      <path d=\"" << line << "\" fill=\"none\" stroke=\"#9AA2AA\" stroke-width=\"1.8\""
        << " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    // Glove: a palm and a thumb on the side facing the body.
    Point cuff = along(elbow, foreDeg, kForearm - 1.5);
    Point palm = along(elbow, foreDeg, kForearm + 1.0);
    double thumbSide = shoulder.x < 30.0 ? 90.0 : -90.0;
    Point thumb = along(palm, foreDeg + thumbSide, 2.6);
    out << "      <circle cx=\"" << num(cuff.x) << "\" cy=\"" << num(cuff.y)
        << "\" r=\"2\" fill=\"#E8ECEF\" stroke=\"#3A3F45\" stroke-width=\"0.9\"/>\n"
        << "      <circle cx=\"" << num(thumb.x) << "\" cy=\"" << num(thumb.y)
        << "\" r=\"1.3\" fill=\"#FFFFFF\" stroke=\"#3A3F45\" stroke-width=\"0.9\"/>\n"
        << "      <circle cx=\"" << num(palm.x) << "\" cy=\"" << num(palm.y)
        << "\" r=\"2.9\" fill=\"#FFFFFF\" stroke=\"#3A3F45\" stroke-width=\"0.9\"/>\n"
        << "      <circle cx=\"" << num(palm.x - 0.9) << "\" cy=\"" << num(palm.y - 0.9)
        << "\" r=\"0.9\" fill=\"#FFFFFF\"/>\n";
}

// One eye: the white shrinks from both lids as the eye closes; near the end a happy upward
// arc takes over, fading in so the change is gradual.
void writeEye(std::ostream& out, int frame, double cx, double closed) {
    double ry = 4.6 * (1.0 - closed);
    if (ry > 0.35) {
        std::string clip = "eye" + std::to_string(frame) + (cx < 30.0 ? "L" : "R");
        out << "      <clipPath id=\"" << clip << "\"><ellipse cx=\"" << num(cx) << "\" cy=\""
            << num(kEyeY) << "\" rx=\"3.3\" ry=\"" << num(ry) << "\"/></clipPath>\n"
            << "      <ellipse cx=\"" << num(cx) << "\" cy=\"" << num(kEyeY)
            << "\" rx=\"3.3\" ry=\"" << num(ry)
            << "\" fill=\"#FFFFFF\" stroke=\"#3A2A06\" stroke-width=\"0.9\"/>\n"
            << "      <g clip-path=\"url(#" << clip << ")\">\n"
            << "        <circle cx=\"" << num(cx + 0.4) << "\" cy=\"" << num(kEyeY + 1.0)
            << "\" r=\"1.9\" fill=\"#1A1420\"/>\n"
            << "        <circle cx=\"" << num(cx) << "\" cy=\"" << num(kEyeY + 0.2)
            << "\" r=\"0.7\" fill=\"#FFFFFF\"/>\n"
            << "      </g>\n";
    }
    double arc = smoothstep(0.55, 0.95, closed);
    if (arc > 0.0) {
        out << "      <path d=\"M" << num(cx - 3.0) << "," << num(kEyeY + 1.2) << "Q" << num(cx)
            << "," << num(kEyeY - 2.6) << " " << num(cx + 3.0) << "," << num(kEyeY + 1.2)
            << "\" fill=\"none\" stroke=\"#3A2A06\" stroke-width=\"1.3\" stroke-linecap=\"round\""
            << " opacity=\"" << num(arc) << "\"/>\n";
    }
}

// Mouth and cheeks: the grin widens and the cheeks blush while the eyes are shut.
void writeMouth(std::ostream& out, double happy) {
    double half = lerp(4.2, 5.2, happy);
    double depth = lerp(4.0, 5.6, happy);
    Point l{30.0 - half, 33.2};
    Point r{30.0 + half, 33.2};
    Point c{30.0, 33.2 + 2.0 * depth};
    out << "      <path d=\"M" << pt(l) << "Q" << pt(c) << " " << pt(r) << "Z\" fill=\"#7A1E12\""
        << " stroke=\"#3A2A06\" stroke-width=\"0.9\" stroke-linejoin=\"round\"/>\n"
        << "      <path d=\"M" << num(30.0 - half * 0.5) << "," << num(33.2 + depth * 0.9) << "Q30,"
        << num(33.2 + depth * 1.2) << " " << num(30.0 + half * 0.5) << ","
        << num(33.2 + depth * 0.9) << "Z\" fill=\"#E0605A\"/>\n";
    if (happy > 0.01) {
        out << "      <g fill=\"#F07A50\" opacity=\"" << num(0.7 * happy) << "\">"
            << "<ellipse cx=\"24.6\" cy=\"31.5\" rx=\"1.8\" ry=\"1.1\"/>"
            << "<ellipse cx=\"35.4\" cy=\"31.5\" rx=\"1.8\" ry=\"1.1\"/></g>\n";
    }
}

void writeWick(std::ostream& out, double sway) {
    Point base{30.0, 15.5};
    Point mid = along(base, 180.0 - sway * 0.5, 5.0);
    Point tip = along(mid, 180.0 - sway * 1.6, 5.0);
    Point bend{mid.x + 1.6, mid.y + 0.8};
    std::string d = "M" + pt(base) + "Q" + pt(bend) + " " + pt(mid) + "T" + pt(tip);
    out << "      <path d=\"" << d << "\" fill=\"none\" stroke=\"#3A1208\" stroke-width=\"3.4\""
        << " stroke-linecap=\"round\"/>\n"
        << "      <path d=\"" << d << "\" fill=\"none\" stroke=\"#E0402E\" stroke-width=\"2\""
        << " stroke-linecap=\"round\"/>\n"
        << "      <path d=\"" << d << "\" fill=\"none\" stroke=\"#FF9A7A\" stroke-width=\"0.6\""
        << " stroke-dasharray=\"1.2 1.6\"/>\n";
}

void writeFrame(std::ostream& out, int frame) {
    Pose pose = poseAt(frame);
    out << "  <g id=\"frame" << frame << "\" transform=\"translate(0," << frame * kSize
        << ")\">\n    <g clip-path=\"url(#cell)\">\n"
        << "      <use xlink:href=\"#stage\"/>\n";
    writeWick(out, pose.wickSway);
    // The resting arm hangs on the viewer's left, swaying a touch in time with the wave.
    writeArm(out, {kLeftShoulderX, kShoulderY}, -26.0, -16.0 + 0.1 * (pose.forearm - 20.0));
    out << "      <use xlink:href=\"#body\"/>\n";
    writeEye(out, frame, kEyeLeftX, pose.eyesClosed);
    writeEye(out, frame, kEyeRightX, pose.eyesClosed);
    writeMouth(out, pose.eyesClosed);
    writeArm(out, {kRightShoulderX, kShoulderY}, pose.upperArm, pose.forearm);
    out << "    </g>\n  </g>\n";
}

void writeStrip(std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- About box emblem: " << kFrames << " frames of " << kSize << " x " << kSize
        << ", frame k at y = " << kSize << "k. Generated by vantorel-emblem. -->\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
        << " width=\"" << kSize << "\" height=\"" << kSize * kFrames << "\" viewBox=\"0 0 " << kSize
        << " " << kSize * kFrames << "\">\n  <defs>\n";
    writeScenery(out);
    writeBody(out);
    out << "  </defs>\n";
    for (int k = 0; k < kFrames; ++k)
        writeFrame(out, k);
    out << "</svg>\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vantorel-emblem OUT.svg\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    if (!out) {
        std::cerr << "vantorel-emblem: cannot write " << argv[1] << "\n";
        return 1;
    }
    writeStrip(out);
    out.close();
    if (!out) {
        std::cerr << "vantorel-emblem: error writing " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
