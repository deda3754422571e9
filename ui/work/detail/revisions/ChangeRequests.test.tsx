// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { detailSpies, FakeDetail } from "../art/testing";
import { ChangeRequests } from "./ChangeRequests";

afterEach(cleanup);

const ART = ["data:image/png;base64,A", "data:image/png;base64,B"];
const older = { id: "r1", authorName: "Planner", createdAt: "2026-02-01T10:00:00.000Z", doc: [{ id: "b1", type: "text" as const, text: "Fonte maior" }], resolved: false, images: ["data:image/png;base64,Z"], pins: [] };

describe("change requests", () => {
  it("a pin placed on the second picture, with no text, becomes a request with an empty document; the art is emptied and the task goes to revision", () => {
    const spies = detailSpies();
    render(
      <FakeDetail spies={spies} task={{ images: ART, boardColumnKey: "cstm_x", revisions: [older] }}>
        <ChangeRequests />
      </FakeDetail>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Solicitar alteração" }));
    const dialog = screen.getByRole("dialog");
    const send = within(dialog).getByRole("button", { name: "Enviar pedido de alteração" }) as HTMLButtonElement;
    expect(send.disabled).toBe(true);

    const second = within(dialog).getAllByTestId("pinned-art")[1]!;
    second.getBoundingClientRect = () => ({ left: 100, top: 50, width: 400, height: 200, right: 500, bottom: 250, x: 100, y: 50, toJSON: () => ({}) });
    fireEvent.click(second, { clientX: 300, clientY: 100 });
    fireEvent.change(within(dialog).getByPlaceholderText("Comentário nesta posição da arte..."), { target: { value: "Logo maior aqui" } });
    fireEvent.click(within(within(dialog).getByTestId("pin-box")).getByRole("button", { name: "Comentar" }));
    expect(within(dialog).getByTestId("request-pins").textContent).toContain("imagem 2: Logo maior aqui");
    expect(send.disabled).toBe(false);
    fireEvent.click(send);

    expect(spies.update).toHaveBeenCalledTimes(1);
    const [fields, action] = spies.update.mock.calls[0]!;
    expect(action).toBe("Alteração solicitada");
    expect(fields).toMatchObject({ images: [], status: "IN_REVISION" });
    expect(fields).not.toHaveProperty("boardColumnKey");
    expect(fields.revisions).toHaveLength(2);
    expect(fields.revisions![1]).toMatchObject({
      authorName: "Dono",
      doc: [],
      resolved: false,
      images: ART,
      pins: [{ id: "pin_1_1_500_250", img: 1, x: 0.5, y: 0.25, author: "Dono", text: "Logo maior aqui" }],
    });
    // Listed newest first, numbered by creation.
    const items = screen.getAllByTestId("change-request");
    expect(items.map((item) => item.textContent?.slice(0, 2))).toEqual(["#2", "#1"]);
    expect(items[0]!.textContent).toContain("(sem conteúdo)");
    expect(within(items[0]!).getByTestId("pin-count").textContent).toContain("1");
  });

  it("Escape in a pin's box drops that comment only; the dialog and the pins placed stay", () => {
    const spies = detailSpies();
    render(
      <FakeDetail spies={spies} task={{ images: ART }}>
        <ChangeRequests />
      </FakeDetail>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Solicitar alteração" }));
    const dialog = screen.getByRole("dialog");
    const place = (text: string) => {
      fireEvent.click(within(dialog).getAllByTestId("pinned-art")[0]!, { clientX: 0, clientY: 0 });
      fireEvent.change(within(dialog).getByPlaceholderText("Comentário nesta posição da arte..."), { target: { value: text } });
    };
    place("Primeiro");
    fireEvent.click(within(within(dialog).getByTestId("pin-box")).getByRole("button", { name: "Comentar" }));
    place("Segundo");
    fireEvent.keyDown(within(dialog).getByPlaceholderText("Comentário nesta posição da arte..."), { key: "Escape" });
    expect(within(dialog).queryByTestId("pin-box")).toBeNull();
    expect(screen.getByRole("dialog")).toBe(dialog);
    expect(within(dialog).getByTestId("request-pins").textContent).toContain("Primeiro");
    expect(within(dialog).getByTestId("request-pins").textContent).not.toContain("Segundo");
  });

  it("a designer cannot request or delete, yet resolves and reopens", () => {
    const spies = detailSpies();
    render(
      <FakeDetail spies={spies} task={{ revisions: [older] }} over={{ role: "DESIGNER", canEdit: false }}>
        <ChangeRequests />
      </FakeDetail>,
    );
    expect(screen.queryByRole("button", { name: "Solicitar alteração" })).toBeNull();
    expect(screen.queryByRole("button", { name: "excluir" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Marcar como resolvido" }));
    expect(spies.update).toHaveBeenLastCalledWith({ revisions: [{ ...older, resolved: true }] }, "Alteração 1 resolvida");
    fireEvent.click(screen.getByRole("button", { name: "Reabrir" }));
    expect(spies.update).toHaveBeenLastCalledWith({ revisions: [older] }, "Alteração 1 reaberta");
  });

  it("empty: editors are told how to ask; the marking viewer shows the request's pins", () => {
    const spies = detailSpies();
    const { unmount } = render(
      <FakeDetail spies={spies} task={{ revisions: [] }}>
        <ChangeRequests />
      </FakeDetail>,
    );
    expect(screen.getByText(/Nenhuma alteração solicitada\. Clique em "Solicitar alteração" para pedir um ajuste\./)).toBeTruthy();
    unmount();
    const pinned = { ...older, pins: [{ id: "pin_1_0_100_900", img: 0, x: 0.1, y: 0.9, author: "Planner", text: "Sombra" }] };
    render(
      <FakeDetail spies={spies} task={{ revisions: [pinned] }}>
        <ChangeRequests />
      </FakeDetail>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Ver marcação" }));
    const viewer = screen.getByRole("dialog", { name: "Marcação da alteração" });
    const pin = within(viewer).getByTestId("pin");
    expect(pin.getAttribute("title")).toBe("Sombra");
    expect(pin.style.left).toBe("10%");
    expect(pin.style.top).toBe("90%");
  });
});
