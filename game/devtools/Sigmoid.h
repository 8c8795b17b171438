#pragma once
// Sigmoid: the activation of the move-predicting network.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace NeuralNetwork {

// Responsibility: the logistic function as the network's neurons apply it.
class Sigmoid {
public:
    // 0 below -45, 1 above 45; in between e^-x is taken in single precision, the rest in double.
    static double Output(double x)
    {
        if (x < -45.0) {
            return 0.0;
        }
        if (x > 45.0) {
            return 1.0;
        }
        if (std::isnan(x)) {
            return x;
        }
        return 1.0 / (1.0 + static_cast<double>(SingleExp(static_cast<float>(-x))));
    }
    // Takes an output value, not an input.
    static double Derivative(double x) { return x * (1.0 - x); }

    // e^x for |x| <= 45 as a float: evaluated in double, rounded once. Our own rather than the C
    // library's, so the vector pass can repeat it bit for bit and the weights train to the same
    // figures on any library version. Each step below is one rounded double operation (no fused
    // multiply-add) in the same order as in the vector pass.
    static float SingleExp(float x)
    {
        double xd = static_cast<double>(x);
        double k = std::nearbyint(xd * EXP_INV_STEP);
        double r = (xd - k * EXP_STEP_HI) - k * EXP_STEP_LO;
        double p = r * EXP_C5 + EXP_C4;
        p = p * r + EXP_C3;
        p = p * r + EXP_C2;
        p = p * r + 1.0;
        p = p * r + 1.0;
        auto ki = static_cast<int32_t>(k);
        uint64_t scale = std::bit_cast<uint64_t>(EXP_TABLE[static_cast<size_t>(ki & 31)]) +
                         (static_cast<uint64_t>(static_cast<int64_t>(ki >> 5)) << 52);
        return static_cast<float>(std::bit_cast<double>(scale) * p);
    }

    // e^x = 2^(k / 32) * e^r with |r| <= ln 2 / 64; the table holds 2^(j / 32).
    static constexpr double EXP_INV_STEP = 0x1.71547652b82fep+5; // 32 / ln 2
    static constexpr double EXP_STEP_HI = 0x1.62e42fefa2p-6;     // ln 2 / 32, short enough that k * it is exact
    static constexpr double EXP_STEP_LO = 0x1.9ef358p-46;
    static constexpr double EXP_C2 = 1.0 / 2.0;
    static constexpr double EXP_C3 = 1.0 / 6.0;
    static constexpr double EXP_C4 = 1.0 / 24.0;
    static constexpr double EXP_C5 = 1.0 / 120.0;
    static constexpr std::array<double, 32> EXP_TABLE = {
        0x1p+0,              0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0,
        0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0,
        0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
        0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0,
        0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
        0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f09p+0,  0x1.a5503b23e255dp+0,
        0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0,
        0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0, 0x1.ea4afa2a490dap+0, 0x1.f50765b6e454p+0,
    };
};

} // namespace NeuralNetwork
