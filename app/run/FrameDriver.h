#pragma once
// How the front end lets time pass: on virtual time for scripts (frames run
// as fast as they can), in real time for the terminal (frames at the target
// frame rate, sleeping in between).
namespace App {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;

  // The length of one frame: 1 / Application::targetFrameRate (60 when unset).
  static double FrameSeconds();

  // One frame.
  virtual void Step() = 0;
  // Frames for `seconds`.
  virtual void RunFor(double seconds) = 0;
  // After input that ran a frame of its own: wait for that frame's turn.
  virtual void Pace() = 0;
};

}  // namespace App
