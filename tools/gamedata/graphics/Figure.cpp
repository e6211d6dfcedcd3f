#include "Figure.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

// The fighters are small 3D mannequins (spheres, capsules and ellipsoids) ray-cast from the same
// viewpoint as the field: looking horizontally along the field's rows, tilted down so that a
// hexagon, 30 pixels wide, shows 10 pixels between rows. Casting rays rather than painting
// shapes gives correct overlaps for all six facings and both poses from one model.

namespace gfx {
namespace {

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, double k) {
  return {a.x * k, a.y * k, a.z * k};
}
double dot(V3 a, V3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 normalized(V3 a) {
  const double l = std::sqrt(dot(a, a));
  return l > 0 ? a * (1.0 / l) : a;
}

// Row spacing 10 px over a world row spacing of 30 * sqrt(3) / 2.
const double kViewSin = 10.0 / (15.0 * std::sqrt(3.0));
const double kViewCos = std::sqrt(1.0 - kViewSin * kViewSin);
// Towards the viewer, and the screen's "up" in the world (x right, y away, z up).
const V3 kToViewer{0, -kViewCos, kViewSin};
const V3 kScreenUp{0, kViewSin, kViewCos};
const V3 kLight = normalized({-0.55, -0.6, 0.75});

struct Col {
  double r = 0, g = 0, b = 0;
};
Col operator*(Col c, double k) {
  return {c.r * k, c.g * k, c.b * k};
}
Col operator+(Col a, Col b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Col mix(Col a, Col b, double t) {
  return a * (1 - t) + b * t;
}
constexpr Col rgb(int r, int g, int b) {
  return {r / 255.0, g / 255.0, b / 255.0};
}

enum class Part {
  Head,
  Nose,
  Hair,
  Neck,
  Shoulder,
  Chest,
  Bust,
  Belly,
  Pelvis,
  Skirt,
  UpperArm,
  Forearm,
  Hand,
  Thigh,
  Shin,
  Foot
};

struct Prim {
  enum Kind { Sphere, Capsule, Ellipsoid } kind = Sphere;
  Part part = Part::Head;
  V3 a, b;
  double r = 0;
  std::array<V3, 3> axes{};
  std::array<double, 3> radii{};
  // Screen-space bounds (world units across, world units up) for quick rejection.
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  // Turn about the body's upright axis (radians) of a twisted upper body; the surfaces are
  // looked up in the untwisted body.
  double twist = 0;
};

// ---- Looks ----------------------------------------------------------------------------------

enum class Top { TShirt, Tank, SuitJacket, SportJacket, Sundress };
enum class Legs { Shorts, Trousers, BareUnderSkirt };
enum class HairStyle { Short, Ponytail, Long, Pigtails };

struct Outfit {
  Col skin, hair, top, accent, inner, bottoms, shoes, sole;
  Top topKind = Top::TShirt;
  Legs legs = Legs::Shorts;
  HairStyle hairStyle = HairStyle::Short;
  bool socks = false;
  bool sideStripe = false;     // down the outside of the legs
  bool sleeveStripes = false;  // down the outside of the arms
  double topShine = 0, hairShine = 0.15;
};

Outfit outfitFor(int sex, int dress) {
  Outfit o;
  const bool woman = sex == 1;
  o.skin = woman ? rgb(236, 194, 160) : rgb(222, 170, 132);
  o.sole = rgb(236, 236, 230);
  switch (dress) {
    case 0:
      if (woman) {
        o.hair = rgb(214, 168, 84);
        o.top = rgb(226, 92, 136);
        o.accent = rgb(250, 236, 240);
        o.topKind = Top::Sundress;
        o.legs = Legs::BareUnderSkirt;
        o.hairStyle = HairStyle::Pigtails;
        o.shoes = rgb(196, 54, 92);
        o.socks = true;
      } else {
        o.hair = rgb(104, 66, 38);
        o.top = rgb(46, 126, 210);
        o.accent = rgb(250, 210, 70);
        o.bottoms = rgb(150, 126, 84);
        o.topKind = Top::TShirt;
        o.legs = Legs::Shorts;
        o.shoes = rgb(200, 44, 40);
      }
      break;
    case 1:
      if (woman) {
        o.hair = rgb(222, 180, 98);
        o.top = rgb(30, 164, 156);
        o.bottoms = rgb(44, 42, 58);
        o.topKind = Top::Tank;
        o.hairStyle = HairStyle::Ponytail;
        o.shoes = rgb(238, 238, 240);
        o.sole = rgb(236, 110, 150);
      } else {
        o.hair = rgb(62, 42, 30);
        o.top = rgb(228, 228, 222);
        o.bottoms = rgb(36, 58, 156);
        o.accent = rgb(240, 240, 240);
        o.sideStripe = true;
        o.shoes = rgb(236, 236, 236);
        o.sole = rgb(60, 60, 70);
      }
      o.legs = Legs::Shorts;
      break;
    case 2:
      if (woman) {
        o.hair = rgb(70, 40, 28);
        o.top = rgb(44, 54, 96);
        o.bottoms = rgb(38, 44, 78);
        o.hairStyle = HairStyle::Long;
        o.shoes = rgb(40, 30, 34);
        o.accent = rgb(160, 40, 60);
      } else {
        // Nearly black with a white shirt front: the darkest of the three looks.
        o.hair = rgb(30, 26, 26);
        o.top = rgb(44, 44, 52);
        o.bottoms = rgb(38, 38, 46);
        o.shoes = rgb(30, 24, 22);
        o.accent = rgb(196, 30, 40);
      }
      o.inner = rgb(240, 240, 236);
      o.sole = o.shoes * 0.8;
      o.topKind = Top::SuitJacket;
      o.legs = Legs::Trousers;
      o.topShine = 0.05;
      break;
    default:
      if (woman) {
        o.hair = rgb(150, 62, 32);
        o.top = rgb(198, 40, 44);
        o.accent = rgb(246, 246, 246);
        o.bottoms = rgb(48, 48, 62);
        o.topKind = Top::SportJacket;
        o.hairStyle = HairStyle::Long;
        o.shoes = rgb(240, 240, 240);
        o.topShine = 0.08;
      } else {
        // A bright blue track suit with white stripes: neither the white of the shorts nor the
        // black of the suit, and it shows on grass, sand, stone and wood alike.
        o.hair = rgb(150, 112, 62);
        o.top = rgb(40, 92, 210);
        o.accent = rgb(244, 244, 244);
        o.bottoms = rgb(34, 78, 186);
        o.topKind = Top::SportJacket;
        o.sideStripe = true;
        o.sleeveStripes = true;
        o.shoes = rgb(236, 236, 236);
        o.sole = rgb(50, 50, 60);
        o.topShine = 0.1;
      }
      o.legs = Legs::Trousers;
      break;
  }
  o.hairShine = 0.22;
  return o;
}

// ---- Body -----------------------------------------------------------------------------------

// Proportions as fractions of the standing height.
struct Build {
  double height;
  double headR, headU, neckR;
  double shoulderS, shoulderU, chestS, chestF;
  double hipS, hipU, kneeU, pelvisS;
  double limb;
  bool woman, child;
};

Build buildFor(int sex, int dress) {
  Build b{};
  b.woman = sex == 1;
  b.child = dress == 0;
  if (b.child) {
    b.height = 50;
    b.headR = 0.088;
    b.headU = 0.902;
    b.neckR = 0.034;
    b.shoulderS = 0.122;
    b.shoulderU = 0.765;
    b.chestS = 0.105;
    b.chestF = 0.072;
    b.hipS = 0.062;
    b.hipU = 0.47;
    b.kneeU = 0.255;
    b.pelvisS = 0.094;
    b.limb = 1.12;
  } else if (b.woman) {
    b.height = 65;
    b.headR = 0.067;
    b.headU = 0.926;
    b.neckR = 0.029;
    b.shoulderS = 0.118;
    b.shoulderU = 0.805;
    b.chestS = 0.1;
    b.chestF = 0.074;
    b.hipS = 0.074;
    b.hipU = 0.505;
    b.kneeU = 0.275;
    b.pelvisS = 0.113;
    b.limb = 0.94;
  } else {
    b.height = 69;
    b.headR = 0.066;
    b.headU = 0.928;
    b.neckR = 0.035;
    b.shoulderS = 0.142;
    b.shoulderU = 0.805;
    b.chestS = 0.124;
    b.chestF = 0.082;
    b.hipS = 0.07;
    b.hipU = 0.5;
    b.kneeU = 0.275;
    b.pelvisS = 0.104;
    b.limb = 1.05;
  }
  return b;
}

// Joint positions in the body's own frame: x forward, y to the body's left, z towards the head.
struct Pose {
  V3 head, neckLow, neckHigh, chest, belly, pelvis;
  std::array<V3, 2> shoulder, elbow, hand, hip, knee, ankle, toe;
};

Pose standingPose(const Build& b, bool atEase) {
  Pose p;
  const double su = b.shoulderU;
  p.head = {0.016, 0, b.headU};
  p.neckLow = {0, 0, su - 0.01};
  p.neckHigh = {0.012, 0, b.headU - b.headR * 0.5};
  p.chest = {0.008, 0, su - 0.09};
  p.belly = {0.006, 0, b.hipU + 0.095};
  p.pelvis = {0, 0, b.hipU};
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? 1 : -1;
    p.shoulder[i] = {0, side * b.shoulderS, su};
    p.hip[i] = {0, side * b.hipS, b.hipU};
  }
  // A boxer's guard: the left side leads, fists up in front of the chin.
  p.elbow[0] = {0.075, b.shoulderS + 0.018, su - 0.165};
  p.elbow[1] = {0.05, -(b.shoulderS + 0.022), su - 0.16};
  p.hand[0] = {0.2, 0.055, su - 0.015};
  p.hand[1] = {0.155, -0.05, su - 0.035};
  // A long stance, lead foot well ahead: the line of the feet points where the fighter faces.
  p.knee[0] = {0.085, b.hipS * 0.8, b.kneeU};
  p.knee[1] = {-0.035, -b.hipS * 0.8, b.kneeU};
  p.ankle[0] = {0.12, b.hipS * 0.55, 0.04};
  p.ankle[1] = {-0.1, -b.hipS * 0.55, 0.04};
  if (atEase) {
    for (int i = 0; i < 2; ++i) {
      const double side = i == 0 ? 1 : -1;
      // Shoulders let down and a little in: squared ones read as hunched at rest.
      p.shoulder[i] = {-0.005, side * b.shoulderS * 0.92, su - 0.02};
      p.elbow[i] = {0.0, side * (b.shoulderS + 0.004), su - 0.18};
      p.hand[i] = {0.035, side * (b.shoulderS - 0.008), su - 0.33};
      p.knee[i] = {0.01, side * b.hipS, b.kneeU};
      p.ankle[i] = {0.0, side * b.hipS * 0.9, 0.04};
    }
  }
  for (int i = 0; i < 2; ++i) p.toe[i] = p.ankle[i] + V3{0.085, 0, -0.012};
  return p;
}

// Curled up on one side, knees drawn in and hands by the face: a fighter who went down.
Pose lyingPose(const Build& b) {
  Pose p;
  const double su = b.shoulderU;
  p.head = {0.075, 0, b.headU - 0.012};
  p.neckLow = {0.02, 0, su - 0.01};
  p.neckHigh = {0.05, 0, b.headU - b.headR * 0.6};
  p.chest = {0.03, 0, su - 0.09};
  p.belly = {0.012, 0, b.hipU + 0.095};
  p.pelvis = {0, 0, b.hipU};
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? 1 : -1;
    p.shoulder[i] = {0.02, side * (b.shoulderS - 0.01), su};
    p.hip[i] = {0, side * b.hipS, b.hipU};
    p.elbow[i] = {0.15, side * (b.shoulderS - 0.03), su - 0.12};
    p.hand[i] = {0.16 + 0.02 * side, side * 0.045, su + 0.05};
    p.knee[i] = {0.2 + 0.03 * side, side * (b.hipS + 0.005), b.hipU + 0.02};
    p.ankle[i] = {0.02 + 0.025 * side, side * (b.hipS + 0.01), b.hipU - 0.19};
    p.toe[i] = p.ankle[i] + V3{0.03, 0, -0.08};
  }
  return p;
}

// Unit axes; body units are fractions of the standing height `scale`.
struct Frame {
  V3 origin, forward, left, up;
  double scale = 1;
  V3 toWorld(V3 p) const { return origin + (forward * p.x + left * p.y + up * p.z) * scale; }
  V3 dirToWorld(V3 d) const { return forward * d.x + left * d.y + up * d.z; }
  V3 toBody(V3 w) const {
    const V3 d = w - origin;
    return V3{dot(d, forward), dot(d, left), dot(d, up)} * (1.0 / scale);
  }
  V3 dirToBody(V3 d) const { return {dot(d, forward), dot(d, left), dot(d, up)}; }
};

struct Model {
  std::vector<Prim> prims;
  Frame frame;
  Build build;
  Outfit outfit;
  double H = 1;
  double width = 0;  // across the screen, world units
};

void addSphere(Model& m, Part part, V3 c, double r) {
  Prim p;
  p.kind = Prim::Sphere;
  p.part = part;
  p.a = c;
  p.r = r;
  m.prims.push_back(p);
}

void addCapsule(Model& m, Part part, V3 a, V3 b, double r) {
  Prim p;
  p.kind = Prim::Capsule;
  p.part = part;
  p.a = a;
  p.b = b;
  p.r = r;
  m.prims.push_back(p);
}

void addEllipsoid(Model& m, Part part, V3 c, double rf, double rs, double ru) {
  Prim p;
  p.kind = Prim::Ellipsoid;
  p.part = part;
  p.a = c;
  p.axes = {V3{1, 0, 0}, V3{0, 1, 0}, V3{0, 0, 1}};
  p.radii = {rf, rs, ru};
  m.prims.push_back(p);
}

// Builds the primitives in body units (fractions of the height), before placing them.
void buildBody(Model& m, const Pose& p) {
  const Build& b = m.build;
  const Outfit& o = m.outfit;
  const double k = b.limb;
  addSphere(m, Part::Head, p.head, b.headR);
  addSphere(m, Part::Nose, p.head + V3{b.headR * 0.93, 0, -b.headR * 0.12}, b.headR * 0.24);
  addCapsule(m, Part::Neck, p.neckLow, p.neckHigh, b.neckR);
  addEllipsoid(m, Part::Chest, p.chest, b.chestF, b.chestS, 0.115);
  if (b.woman && !b.child) {
    addSphere(m, Part::Bust, p.chest + V3{b.chestF * 0.62, 0.04, -0.02}, 0.038);
    addSphere(m, Part::Bust, p.chest + V3{b.chestF * 0.62, -0.04, -0.02}, 0.038);
  }
  addEllipsoid(m, Part::Belly, p.belly, b.chestF * 0.86, b.chestS * 0.84, 0.095);
  if (o.topKind == Top::Sundress)
    addEllipsoid(m, Part::Skirt, p.pelvis + V3{0, 0, -0.06}, 0.1, b.pelvisS * 1.45, 0.135);
  else
    addEllipsoid(m, Part::Pelvis, p.pelvis, 0.07, b.pelvisS, 0.078);

  for (int i = 0; i < 2; ++i) {
    addSphere(m, Part::Shoulder, p.shoulder[i], 0.046 * k);
    addCapsule(m, Part::UpperArm, p.shoulder[i], p.elbow[i], 0.034 * k);
    addCapsule(m, Part::Forearm, p.elbow[i], p.hand[i], 0.029 * k);
    addSphere(m, Part::Hand, p.hand[i], 0.037 * k);
    addCapsule(m, Part::Thigh, p.hip[i], p.knee[i], (b.woman ? 0.057 : 0.054) * k);
    addCapsule(m, Part::Shin, p.knee[i], p.ankle[i], 0.04 * k);
    addCapsule(m, Part::Foot, p.ankle[i], p.toe[i], 0.03 * k);
  }

  const V3 h = p.head;
  const double r = b.headR;
  switch (o.hairStyle) {
    case HairStyle::Short:
      break;
    case HairStyle::Ponytail:
      addSphere(m, Part::Hair, h + V3{-r * 0.95, 0, r * 0.35}, r * 0.42);
      addCapsule(m, Part::Hair, h + V3{-r * 1.2, 0, r * 0.2}, h + V3{-r * 1.45, 0, -r * 1.7},
                 r * 0.3);
      break;
    case HairStyle::Long:
      for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? 1 : -1;
        addCapsule(m, Part::Hair, h + V3{-r * 0.25, side * r * 0.62, r * 0.1},
                   h + V3{-r * 0.55, side * r * 0.78, -r * 2.1}, r * 0.42);
      }
      addCapsule(m, Part::Hair, h + V3{-r * 0.45, 0, 0}, h + V3{-r * 0.75, 0, -r * 2.2}, r * 0.62);
      break;
    case HairStyle::Pigtails:
      for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? 1 : -1;
        addSphere(m, Part::Hair, h + V3{-r * 0.25, side * r * 1.02, r * 0.15}, r * 0.3);
        addCapsule(m, Part::Hair, h + V3{-r * 0.3, side * r * 1.15, r * 0.05},
                   h + V3{-r * 0.35, side * r * 1.3, -r * 1.05}, r * 0.24);
      }
      break;
  }
}

// The angle a figure is turned to, counter-clockwise from facing right. The diagonal facings lie
// only 30 degrees either side of facing straight away from the viewer (or towards it), and drawn
// true, up-right and up-left differ by a few pixels at the sprites' size. They are drawn turned
// 20 degrees further towards the side they face, with the head and the guard turned further
// still, so that the face, the shoulders, the fists and the feet show the side at a glance.
double shownFacing(int direction) {
  constexpr double degrees[6] = {0, 40, 140, 180, 220, 320};
  return degrees[((direction % 6) + 6) % 6] * M_PI / 180.0;
}

// The head's turn in the body's own frame (the left facings are drawn mirrored, so one sign
// serves a back view and another a front view).
double headTurn(int direction) {
  constexpr double degrees[6] = {0, -25, -25, 0, 25, 25};
  return degrees[((direction % 6) + 6) % 6] * M_PI / 180.0;
}

V3 turnedAboutUp(V3 v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Turns the head by `turn`, the neck by most of it and the chest, shoulders and arms by half of
// it, in body units before the body is placed: a fighter looking over its lead shoulder.
void twistUpperBody(Model& m, double turn) {
  if (turn == 0) return;
  for (Prim& p : m.prims) {
    double angle = 0;
    switch (p.part) {
      case Part::Head:
      case Part::Nose:
      case Part::Hair:
        angle = turn;
        break;
      case Part::Neck:
        angle = turn * 0.75;
        break;
      case Part::Chest:
      case Part::Bust:
      case Part::Shoulder:
      case Part::UpperArm:
      case Part::Forearm:
      case Part::Hand:
        angle = turn * 0.5;
        break;
      default:
        continue;
    }
    p.a = turnedAboutUp(p.a, angle);
    p.b = turnedAboutUp(p.b, angle);
    for (V3& axis : p.axes) axis = turnedAboutUp(axis, angle);
    p.twist = angle;
  }
}

// Places the body in the world: standing on its feet at the origin, or lying on whichever side
// keeps the face towards the viewer, head in the facing direction, centred on the origin.
Model makeModel(const FigureKind& kind, double shrink) {
  Model m;
  m.build = buildFor(kind.sex, kind.dress);
  m.outfit = outfitFor(kind.sex, kind.dress);
  m.H = m.build.height * shrink;
  buildBody(m, kind.lying ? lyingPose(m.build) : standingPose(m.build, kind.atEase));
  if (!kind.lying && !kind.atEase) twistUpperBody(m, headTurn(kind.direction));

  const double angle = shownFacing(kind.direction);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  Frame f;
  if (!kind.lying) {
    f.forward = {c, s, 0};
    f.left = {-s, c, 0};
    f.up = {0, 0, 1};
    // Facing left the guard leads with the right side: each left facing is then the mirror
    // image of the right one, the surest way to read "the other way".
    if (c < 0) f.left = f.left * -1.0;
  } else {
    f.up = {c, s, 0};
    if (-c > 0) {  // left side down faces the front towards the viewer
      f.left = {0, 0, -1};
      f.forward = {s, -c, 0};
    } else {
      f.left = {0, 0, 1};
      f.forward = {-s, c, 0};
    }
  }
  f.scale = m.H;
  for (Prim& p : m.prims) {
    p.a = f.toWorld(p.a);
    p.b = f.toWorld(p.b);
    p.r *= m.H;
    for (int i = 0; i < 3; ++i) {
      p.radii[i] *= m.H;
      p.axes[i] = normalized(f.dirToWorld(p.axes[i]));
    }
  }

  // Ground contact and centring.
  double minZ = std::numeric_limits<double>::max();
  double minX = minZ, maxX = -minZ, minY = minZ, maxY = -minZ;
  for (const Prim& p : m.prims) {
    auto extend = [&](V3 c, double rx, double ry, double rz) {
      minZ = std::min(minZ, c.z - rz);
      minX = std::min(minX, c.x - rx);
      maxX = std::max(maxX, c.x + rx);
      minY = std::min(minY, c.y - ry);
      maxY = std::max(maxY, c.y + ry);
    };
    if (p.kind == Prim::Ellipsoid) {
      double ex = 0, ey = 0, ez = 0;
      for (int i = 0; i < 3; ++i) {
        ex += std::pow(p.axes[i].x * p.radii[i], 2);
        ey += std::pow(p.axes[i].y * p.radii[i], 2);
        ez += std::pow(p.axes[i].z * p.radii[i], 2);
      }
      extend(p.a, std::sqrt(ex), std::sqrt(ey), std::sqrt(ez));
    } else {
      extend(p.a, p.r, p.r, p.r);
      if (p.kind == Prim::Capsule) extend(p.b, p.r, p.r, p.r);
    }
  }
  V3 shift{0, 0, -minZ};
  if (kind.lying) {
    shift.x = -(minX + maxX) / 2;
    shift.y = -(minY + maxY) / 2;
  }
  for (Prim& p : m.prims) {
    p.a = p.a + shift;
    p.b = p.b + shift;
  }
  f.origin = f.origin + shift;
  m.frame = f;
  m.width = maxX - minX;

  for (Prim& p : m.prims) {
    auto screen = [](V3 w) { return std::pair{w.x, dot(w, kScreenUp)}; };
    double reach = p.r;
    if (p.kind == Prim::Ellipsoid) reach = *std::max_element(p.radii.begin(), p.radii.end());
    auto [ax, ay] = screen(p.a);
    auto [bx, by] = p.kind == Prim::Capsule ? screen(p.b) : std::pair{ax, ay};
    p.minX = std::min(ax, bx) - reach;
    p.maxX = std::max(ax, bx) + reach;
    p.minY = std::min(ay, by) - reach;
    p.maxY = std::max(ay, by) + reach;
  }
  return m;
}

// ---- Ray casting ----------------------------------------------------------------------------

struct Hit {
  double t = -1;
  int prim = -1;
  V3 normal;
  double along = 0;  // 0 at a capsule's first end, 1 at its second
};

bool intersect(const Prim& p, V3 ro, V3 rd, Hit& hit) {
  if (p.kind == Prim::Sphere) {
    const V3 oc = ro - p.a;
    const double b = dot(oc, rd);
    const double c = dot(oc, oc) - p.r * p.r;
    const double h = b * b - c;
    if (h < 0) return false;
    hit.t = -b - std::sqrt(h);
    hit.normal = normalized(ro + rd * hit.t - p.a);
    return true;
  }
  if (p.kind == Prim::Capsule) {
    const V3 ba = p.b - p.a;
    const V3 oa = ro - p.a;
    const double baba = dot(ba, ba);
    const double bard = dot(ba, rd);
    const double baoa = dot(ba, oa);
    const double rdoa = dot(rd, oa);
    const double oaoa = dot(oa, oa);
    const double a = baba - bard * bard;
    double t = -1;
    if (a > 1e-9) {
      const double b = baba * rdoa - baoa * bard;
      const double c = baba * oaoa - baoa * baoa - p.r * p.r * baba;
      const double h = b * b - a * c;
      if (h < 0) return false;
      t = (-b - std::sqrt(h)) / a;
      const double y = baoa + t * bard;
      if (y <= 0 || y >= baba) t = -1;
    }
    if (t < 0) {
      // Hit one of the end caps, whichever is nearer.
      double best = -1;
      for (V3 cap : {p.a, p.b}) {
        const V3 oc = ro - cap;
        const double b = dot(rd, oc);
        const double c = dot(oc, oc) - p.r * p.r;
        const double h = b * b - c;
        if (h > 0) {
          const double tc = -b - std::sqrt(h);
          if (best < 0 || tc < best) best = tc;
        }
      }
      if (best < 0) return false;
      t = best;
    }
    const V3 pos = ro + rd * t;
    const double along = std::clamp(dot(pos - p.a, ba) / baba, 0.0, 1.0);
    hit.t = t;
    hit.along = along;
    hit.normal = normalized(pos - (p.a + ba * along));
    return true;
  }
  // Ellipsoid: a unit sphere after scaling each axis.
  V3 o{}, d{};
  const V3 oc = ro - p.a;
  o = {dot(oc, p.axes[0]) / p.radii[0], dot(oc, p.axes[1]) / p.radii[1],
       dot(oc, p.axes[2]) / p.radii[2]};
  d = {dot(rd, p.axes[0]) / p.radii[0], dot(rd, p.axes[1]) / p.radii[1],
       dot(rd, p.axes[2]) / p.radii[2]};
  const double a = dot(d, d);
  const double b = dot(o, d);
  const double c = dot(o, o) - 1;
  const double h = b * b - a * c;
  if (h < 0) return false;
  hit.t = (-b - std::sqrt(h)) / a;
  const V3 q = o + d * hit.t;
  hit.normal = normalized(p.axes[0] * (q.x / p.radii[0]) + p.axes[1] * (q.y / p.radii[1]) +
                          p.axes[2] * (q.z / p.radii[2]));
  return true;
}

struct Surface {
  Col colour;
  double shine = 0;
};

bool near(V3 n, V3 dir, double cosine) {
  return dot(n, normalized(dir)) > cosine;
}

// What a point of the head shows: face, eyes, mouth or hair.
Surface headSurface(const Model& m, V3 n) {
  const Outfit& o = m.outfit;
  const bool longHair = o.hairStyle != HairStyle::Short;
  const double faceFront = longHair ? 0.28 : 0.12;
  const double fringe = longHair ? 0.42 : 0.5;
  const bool face = n.x > faceFront && n.z < fringe;
  bool hair;
  if (face)
    hair = false;
  else if (longHair)
    hair = true;
  else
    hair = n.z > -0.08 - 0.42 * std::max(0.0, -n.x);
  if (hair) return {o.hair, o.hairShine};
  if (face) {
    for (double side : {1.0, -1.0}) {
      if (near(n, {0.9, side * 0.37, 0.1}, 0.972)) return {rgb(40, 32, 34), 0.3};
      if (near(n, {0.84, side * 0.36, 0.36}, 0.985)) return {o.hair * 0.7, 0};
    }
    if (near(n, {0.95, 0, -0.36}, 0.992)) return {mix(o.skin, rgb(170, 70, 70), 0.5), 0};
    if ((m.build.woman || m.build.child) &&
        (near(n, {0.8, 0.5, -0.2}, 0.985) || near(n, {0.8, -0.5, -0.2}, 0.985)))
      return {mix(o.skin, rgb(230, 120, 120), 0.3), 0};
  }
  return {o.skin, 0.05};
}

Surface topSurface(const Model& m, V3 p, V3 n) {
  const Outfit& o = m.outfit;
  const Build& b = m.build;
  const double su = b.shoulderU;
  const bool front = n.x > 0.2;
  switch (o.topKind) {
    case Top::TShirt:
      if (front && p.z > su - 0.012 && std::abs(p.y) < 0.05) return {o.skin, 0.05};
      if (b.child && front && std::abs(p.z - (su - 0.1)) < 0.022) return {o.accent, 0};
      return {o.top, 0};
    case Top::Tank:
    case Top::Sundress:
      if (front && p.z > su - 0.045 && std::abs(p.y) < 0.065) return {o.skin, 0.05};
      if (!front && p.z > su - 0.02 && std::abs(p.y) < 0.05) return {o.skin, 0.05};
      if (o.topKind == Top::Sundress) {
        const double u = p.y * 60, v = p.z * 60;
        const double du = u - std::round(u), dv = v - std::round(v);
        if (du * du + dv * dv < 0.06) return {o.accent, 0};
      }
      return {o.top, 0};
    case Top::SuitJacket: {
      const double depth = p.z - (su - 0.22);
      const double vee = 0.055 * std::clamp(depth / 0.22, 0.0, 1.0);
      if (front && depth > 0 && std::abs(p.y) < vee) {
        if (std::abs(p.y) < 0.012 && p.z < su - 0.005) return {o.accent, 0.1};
        return {o.inner, 0};
      }
      if (front && depth > 0 && std::abs(std::abs(p.y) - vee) < 0.008) return {o.top * 0.7, 0};
      return {o.top, o.topShine};
    }
    case Top::SportJacket:
      if (front && std::abs(p.y) < 0.007) return {o.accent, 0.2};
      if (p.z > su + 0.005) return {o.accent, 0};
      return {o.top, o.topShine};
  }
  return {o.top, 0};
}

Surface partSurface(const Model& m, const Prim& prim, V3 p, V3 n, double along) {
  const Outfit& o = m.outfit;
  const bool bareArms = o.topKind == Top::Tank || o.topKind == Top::Sundress;
  const bool sleeves = o.topKind == Top::SuitJacket || o.topKind == Top::SportJacket;
  // The outside of an arm faces away from the body's middle.
  const bool armStripe = o.sleeveStripes && n.y * (p.y < 0 ? -1 : 1) > 0.9;
  // A stripe down long trousers is a narrow seam; on shorts it is the whole side panel.
  const double legStripe = o.legs == Legs::Trousers ? 0.93 : 0.85;
  switch (prim.part) {
    case Part::Head:
      return headSurface(m, n);
    case Part::Nose:
    case Part::Hand:
      return {o.skin, 0.05};
    case Part::Hair:
      return {o.hair, o.hairShine};
    case Part::Neck:
      if (o.topKind == Top::SuitJacket && along < 0.35) return {o.inner, 0};
      if (sleeves && along < 0.25)
        return {o.topKind == Top::SportJacket ? o.accent : o.top, o.topShine};
      return {o.skin, 0.05};
    case Part::Shoulder:
      return bareArms ? Surface{o.skin, 0.05} : Surface{o.top, o.topShine};
    case Part::Chest:
    case Part::Bust:
    case Part::Belly:
      return topSurface(m, p, n);
    case Part::Pelvis:
      if (o.sideStripe && std::abs(n.y) > 0.88) return {o.accent, 0};
      return {o.bottoms, 0.04};
    case Part::Skirt:
      return topSurface(m, p, n);
    case Part::UpperArm:
      if (bareArms || (o.topKind == Top::TShirt && along > 0.45)) return {o.skin, 0.05};
      if (armStripe) return {o.accent, 0};
      return {o.top, o.topShine};
    case Part::Forearm:
      if (!sleeves) return {o.skin, 0.05};
      if (along > 0.86) {
        if (o.topKind == Top::SuitJacket) return {o.inner, 0};
        if (o.topKind == Top::SportJacket) return {o.accent, 0};
        return {o.top * 0.75, 0.2};
      }
      if (armStripe) return {o.accent, 0};
      return {o.top, o.topShine};
    case Part::Thigh:
      if (o.legs == Legs::Trousers || (o.legs == Legs::Shorts && along < 0.5)) {
        if (o.sideStripe && std::abs(n.y) > legStripe) return {o.accent, 0};
        return {o.bottoms, 0.04};
      }
      return {o.skin, 0.05};
    case Part::Shin:
      if (o.legs == Legs::Trousers) {
        if (o.sideStripe && std::abs(n.y) > legStripe) return {o.accent, 0};
        return {o.bottoms, 0.04};
      }
      if (o.socks && along > 0.72) return {rgb(246, 246, 246), 0};
      return {o.skin, 0.05};
    case Part::Foot:
      if (n.z < -0.35) return {o.sole, 0.1};
      return {o.shoes, 0.25};
  }
  return {o.skin, 0};
}

Col shade(const Surface& s, V3 worldNormal) {
  const double diffuse = std::max(0.0, dot(worldNormal, kLight));
  const double fill = std::max(0.0, dot(worldNormal, kToViewer)) * 0.12;
  const V3 halfway = normalized(kLight + kToViewer);
  const double specular = s.shine * std::pow(std::max(0.0, dot(worldNormal, halfway)), 18);
  const double light = 0.42 + 0.62 * diffuse + fill;
  return {s.colour.r * light + specular, s.colour.g * light + specular,
          s.colour.b * light + specular};
}

struct Sample {
  bool hit = false;
  double depth = 0;
  Col colour;
};

}  // namespace

QImage renderFigure(const FigureKind& kind, QSize size, QPointF ground, double zoom) {
  // A lying body must fit across the 48-pixel sprite whatever its direction.
  const double room = 44;
  Model model = makeModel(kind, 1.0);
  if (kind.lying && model.width > room) model = makeModel(kind, room / model.width);
  const int ss = zoom > 2 ? 2 : 4;  // samples per pixel along each axis
  const int w = size.width();
  const int h = size.height();
  const int sw = w * ss;
  const int sh = h * ss;
  std::vector<Sample> samples(static_cast<std::size_t>(sw * sh));

  for (int sy = 0; sy < sh; ++sy) {
    const double upWorld = (ground.y() - (sy + 0.5) / ss) / zoom;
    for (int sx = 0; sx < sw; ++sx) {
      const double xWorld = ((sx + 0.5) / ss - ground.x()) / zoom;
      const V3 ro = V3{xWorld, 0, 0} + kScreenUp * upWorld + kToViewer * 500.0;
      const V3 rd = kToViewer * -1.0;
      Hit best;
      for (std::size_t i = 0; i < model.prims.size(); ++i) {
        const Prim& p = model.prims[i];
        if (xWorld < p.minX || xWorld > p.maxX || upWorld < p.minY || upWorld > p.maxY) continue;
        Hit hit;
        if (intersect(p, ro, rd, hit) && hit.t > 0 && (best.prim < 0 || hit.t < best.t)) {
          best = hit;
          best.prim = static_cast<int>(i);
        }
      }
      if (best.prim < 0) continue;
      const Prim& prim = model.prims[static_cast<std::size_t>(best.prim)];
      const V3 pos = ro + rd * best.t;
      const V3 bodyPos = turnedAboutUp(model.frame.toBody(pos), -prim.twist);
      const V3 bodyNormal =
          turnedAboutUp(normalized(model.frame.dirToBody(best.normal)), -prim.twist);
      const Surface surface = prim.part == Part::Head
                                  ? headSurface(model, bodyNormal)
                                  : partSurface(model, prim, bodyPos, bodyNormal, best.along);
      Sample& s = samples[static_cast<std::size_t>(sy * sw + sx)];
      s.hit = true;
      s.depth = best.t;
      s.colour = shade(surface, best.normal);
    }
  }

  // Ink lines where a nearer part stands in front of a farther one (an arm before the chest).
  const double edgeDepth = 0.045 * model.H;
  const int reach = std::max(1, ss / 2);
  std::vector<double> ink(samples.size(), 1.0);
  for (int sy = 0; sy < sh; ++sy)
    for (int sx = 0; sx < sw; ++sx) {
      const Sample& s = samples[static_cast<std::size_t>(sy * sw + sx)];
      if (!s.hit) continue;
      bool edge = false;
      for (int dy = -reach; dy <= reach && !edge; ++dy)
        for (int dx = -reach; dx <= reach && !edge; ++dx) {
          const int nx = sx + dx, ny = sy + dy;
          if (nx < 0 || ny < 0 || nx >= sw || ny >= sh) continue;
          const Sample& o = samples[static_cast<std::size_t>(ny * sw + nx)];
          edge = o.hit && o.depth > s.depth + edgeDepth;
        }
      if (edge) ink[static_cast<std::size_t>(sy * sw + sx)] = 0.5;
    }

  std::vector<double> alpha(static_cast<std::size_t>(w * h), 0.0);
  std::vector<Col> colour(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Col sum;
      int hits = 0;
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          const std::size_t k = static_cast<std::size_t>((y * ss + j) * sw + x * ss + i);
          if (!samples[k].hit) continue;
          sum = sum + samples[k].colour * ink[k];
          ++hits;
        }
      const std::size_t p = static_cast<std::size_t>(y * w + x);
      alpha[p] = static_cast<double>(hits) / (ss * ss);
      if (hits > 0) colour[p] = sum * (1.0 / hits);
    }

  // A dark outline one pixel wide (wider when zoomed) around the silhouette.
  const Col outline = rgb(22, 20, 26);
  const int ring = std::max(1, static_cast<int>(std::lround(zoom * 0.7)));
  std::vector<double> outAlpha(alpha.size(), 0.0);
  std::vector<Col> outColour(alpha.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double around = 0;
      for (int dy = -ring; dy <= ring; ++dy)
        for (int dx = -ring; dx <= ring; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const double weight = (dx != 0 && dy != 0 && ring == 1) ? 0.55 : 1.0;
          around = std::max(around, alpha[static_cast<std::size_t>(ny * w + nx)] * weight);
        }
      const std::size_t p = static_cast<std::size_t>(y * w + x);
      const double a = alpha[p];
      const double o = std::min(1.0, around * 1.3) * 0.92;
      const double total = a + o * (1 - a);
      outAlpha[p] = total;
      if (total > 0) outColour[p] = (colour[p] * a + outline * (o * (1 - a))) * (1.0 / total);
    }

  // A soft shadow on the ground under the figure.
  QImage shadowMask(w, h, QImage::Format_ARGB32_Premultiplied);
  shadowMask.fill(Qt::transparent);
  {
    QPainter painter(&shadowMask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const double H = model.H;
    if (!kind.lying) {
      painter.drawEllipse(ground + QPointF(1.5 * zoom, 0), 0.2 * H * zoom,
                          0.2 * H * kViewSin * zoom);
    } else {
      for (const Prim& p : model.prims) {
        const double r =
            (p.kind == Prim::Ellipsoid ? std::max(p.radii[0], p.radii[1]) : p.r) * 1.15;
        for (V3 c : {p.a, p.b}) {
          const QPointF at(ground.x() + (c.x + 1.0) * zoom, ground.y() - c.y * kViewSin * zoom);
          painter.drawEllipse(at, r * zoom, r * kViewSin * zoom);
          if (p.kind != Prim::Capsule) break;
        }
      }
    }
  }

  QImage image(w, h, QImage::Format_ARGB32);
  const Col shadowColour = rgb(34, 28, 22);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const auto* shadowLine = reinterpret_cast<const QRgb*>(shadowMask.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const std::size_t p = static_cast<std::size_t>(y * w + x);
      const double sa = qAlpha(shadowLine[x]) / 255.0 * 0.34;
      const double fa = outAlpha[p];
      double a = fa + sa * (1 - fa);
      Col c = a > 0 ? (outColour[p] * fa + shadowColour * (sa * (1 - fa))) * (1.0 / a) : Col{};
      int ia = static_cast<int>(std::lround(a * 255));
      if (ia < 48) {
        line[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      int r = std::clamp(static_cast<int>(std::lround(c.r * 255)), 0, 255);
      int g = std::clamp(static_cast<int>(std::lround(c.g * 255)), 0, 255);
      int b = std::clamp(static_cast<int>(std::lround(c.b * 255)), 0, 255);
      if (std::max({r, g, b}) < 20) {
        r = 20;
        g = 20;
        b = 24;
      }
      line[x] = qRgba(r, g, b, ia);
    }
  }
  return image;
}

}  // namespace gfx
