#pragma once
// Sigmoid: the activation of the move-predicting network.

#include <cmath>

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
        return 1.0 / (1.0 + static_cast<double>(std::exp(static_cast<float>(-x))));
    }
    // Takes an output value, not an input.
    static double Derivative(double x) { return x * (1.0 - x); }
};

} // namespace NeuralNetwork
