// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useRef, useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Dialog } from "./Dialog";
import { Menu, menuTriggerProps, useMenu } from "./Menu";
import { useFocusReturn } from "./useFocusReturn";

afterEach(cleanup);

function DialogHost({ onClose, outside = true }: { onClose?: () => void; outside?: boolean }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button onClick={() => setOpen(true)}>abrir</button>
      {open && (
        <Dialog
          title="Título"
          closeOnOutsidePress={outside}
          onClose={
            onClose
              ? () => {
                  onClose();
                  setOpen(false);
                }
              : undefined
          }
        >
          <button>primeiro</button>
          <button>último</button>
        </Dialog>
      )}
    </>
  );
}

describe("Dialog", () => {
  it("is labelled by its title, takes focus on opening and gives it back on closing", () => {
    render(<DialogHost onClose={() => undefined} />);
    const opener = screen.getByText("abrir");
    opener.focus();
    fireEvent.click(opener);
    expect(screen.getByRole("dialog", { name: "Título" })).toBeTruthy();
    expect(document.activeElement).toBe(screen.getByText("primeiro"));
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it("keeps Tab inside: from the last control to the first and back with Shift", () => {
    render(<DialogHost onClose={() => undefined} />);
    fireEvent.click(screen.getByText("abrir"));
    const first = screen.getByText("primeiro");
    const last = screen.getByText("último");
    last.focus();
    fireEvent.keyDown(last, { key: "Tab" });
    expect(document.activeElement).toBe(first);
    fireEvent.keyDown(first, { key: "Tab", shiftKey: true });
    expect(document.activeElement).toBe(last);
  });

  it.each([
    ["closes on a press outside when allowed", true, true],
    ["stays open on a press outside when not allowed", false, false],
  ])("%s", (_case, outside, closes) => {
    const onClose = vi.fn();
    render(<DialogHost onClose={onClose} outside={outside} />);
    fireEvent.click(screen.getByText("abrir"));
    // A press inside the panel never closes it.
    fireEvent.pointerDown(screen.getByText("primeiro"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.pointerDown(screen.getByRole("dialog").parentElement!);
    expect(onClose).toHaveBeenCalledTimes(closes ? 1 : 0);
  });

  it("cannot be closed by Escape while it has no way to close (a request in flight)", () => {
    render(<DialogHost />);
    fireEvent.click(screen.getByText("abrir"));
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.getByRole("dialog")).toBeTruthy();
  });
});

function MenuHost({ onPick }: { onPick: (name: string) => void }) {
  const menu = useMenu();
  const triggerProps = menuTriggerProps(menu);
  const { setRoot } = menu;
  return (
    <>
      <p>fora</p>
      <div ref={setRoot}>
        <button {...triggerProps}>Ajuda</button>
        <Menu menu={menu} label="Ajuda">
          {["um", "dois", "três"].map((name) => (
            <button key={name} role="menuitem" onClick={() => onPick(name)}>
              {name}
            </button>
          ))}
        </Menu>
      </div>
    </>
  );
}

describe("Menu", () => {
  it("opens labelled with the first item focused, and arrows, Home and End move between items", () => {
    render(<MenuHost onPick={() => undefined} />);
    const trigger = screen.getByRole("button", { name: "Ajuda" });
    expect(trigger.getAttribute("aria-expanded")).toBe("false");
    fireEvent.click(trigger);
    expect(trigger.getAttribute("aria-expanded")).toBe("true");
    screen.getByRole("menu", { name: "Ajuda" });
    const [one, two, three] = screen.getAllByRole("menuitem");
    expect(document.activeElement).toBe(one);
    const steps: [string, HTMLElement][] = [
      ["ArrowDown", two!],
      ["ArrowDown", three!],
      ["ArrowDown", one!],
      ["ArrowUp", three!],
      ["Home", one!],
      ["End", three!],
    ];
    for (const [key, expected] of steps) {
      fireEvent.keyDown(document.activeElement!, { key });
      expect(document.activeElement).toBe(expected);
    }
  });

  it("closes on Escape with focus back on its button, and on a press outside", () => {
    render(<MenuHost onPick={() => undefined} />);
    const trigger = screen.getByRole("button", { name: "Ajuda" });
    fireEvent.click(trigger);
    act(() => {
      fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(trigger);

    fireEvent.click(trigger);
    fireEvent.mouseDown(screen.getAllByRole("menuitem")[1]!);
    expect(screen.queryByRole("menu")).not.toBeNull();
    fireEvent.mouseDown(screen.getByText("fora"));
    expect(screen.queryByRole("menu")).toBeNull();
  });
});

describe("useFocusReturn", () => {
  function Layer() {
    const root = useRef<HTMLDivElement>(null);
    useFocusReturn(root, "layer");
    return (
      <div ref={root} tabIndex={-1} data-testid="layer">
        <button>dentro</button>
      </div>
    );
  }
  function Host() {
    const [open, setOpen] = useState(false);
    return (
      <>
        <button onClick={() => setOpen(true)}>abrir</button>
        <button onClick={() => setOpen(false)}>fechar</button>
        {open && <Layer />}
      </>
    );
  }

  it("focuses the layer itself rather than its first control, and gives focus back on closing", () => {
    render(<Host />);
    const opener = screen.getByText("abrir");
    opener.focus();
    fireEvent.click(opener);
    expect(document.activeElement).toBe(screen.getByTestId("layer"));
    fireEvent.click(screen.getByText("fechar"));
    expect(document.activeElement).toBe(opener);
  });
});
