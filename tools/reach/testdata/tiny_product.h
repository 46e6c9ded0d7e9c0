#pragma once
// A tiny product: its program calls one function and builds one class, and leaves the others.

int TinyCalled(int value);
int TinyUncalled(int value);

class TinyShape {
public:
    virtual ~TinyShape();
    virtual int Corners() const;
};

// Built by the program: its virtual functions are reached through its table.
class TinySquare : public TinyShape {
public:
    int Corners() const override;
};

// Built by nothing: its table, and with it its virtual functions, are left out.
class TinyTriangle : public TinyShape {
public:
    int Corners() const override;
};
