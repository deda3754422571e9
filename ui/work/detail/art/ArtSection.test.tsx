// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { ArtSection } from "./ArtSection";
import { detailSpies, FakeDetail } from "./testing";

afterEach(cleanup);

const PNG_DATA = "data:image/png;base64,iVBORw0KGgo=";
const pictures = (n: number) => Array.from({ length: n }, (_, i) => `${PNG_DATA}#${i}`);
const picture = (name: string) => new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47])], name, { type: "image/png" });

async function settle() {
  // FileReader answers on a later task.
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 20));
  });
}

describe("the feed art section", () => {
  it("offers no add tile at 10 pictures, yet a pasted eleventh picture is still appended", async () => {
    const spies = detailSpies();
    // Inside the task detail, itself a dialog.
    render(
      <div role="dialog">
        <FakeDetail spies={spies} task={{ images: pictures(10) }}>
          <ArtSection kind="feed" />
        </FakeDetail>
      </div>,
    );
    expect(screen.getByText("10 de 10")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Adicionar" })).toBeNull();

    const section = screen.getByTestId("art-feed");
    fireEvent.click(section);
    expect(screen.getByText("Pronto — cole a arte com Ctrl+V (ou Esc para cancelar).")).toBeTruthy();
    fireEvent.paste(section, { clipboardData: { files: [picture("eleventh.png")] } });
    await settle();
    expect(spies.update).toHaveBeenCalledTimes(1);
    const [fields, action] = spies.update.mock.calls[0]!;
    expect(fields.images).toHaveLength(11);
    expect(fields.images![10]).toMatch(/^data:image\/png;base64,/);
    expect(action).toBe("Imagem anexada");
  });

  it("takes dropped image files as a page event (the window never opens them) and ignores other files", async () => {
    const spies = detailSpies();
    render(
      <FakeDetail spies={spies} task={{ images: [] }}>
        <ArtSection kind="feed" />
      </FakeDetail>,
    );
    expect(screen.getByRole("button", { name: "Arraste ou clique para anexar imagens" })).toBeTruthy();
    const notPrevented = fireEvent.drop(screen.getByTestId("art-feed"), { dataTransfer: { files: [picture("a.png"), picture("b.png"), new File(["x"], "notes.txt", { type: "text/plain" })] } });
    expect(notPrevented).toBe(false);
    await settle();
    expect(spies.update).toHaveBeenCalledWith({ images: [expect.stringMatching(/^data:image\/png/), expect.stringMatching(/^data:image\/png/)] }, "2 imagens anexadas");
  });

  it("orders with the arrow buttons, marks the first as cover, and removes; each change is one save with its history entry", () => {
    const spies = detailSpies();
    render(
      <FakeDetail spies={spies} task={{ images: ["data:image/png;base64,A", "data:image/png;base64,B"] }}>
        <ArtSection kind="feed" />
      </FakeDetail>,
    );
    expect(screen.getAllByText("Capa")).toHaveLength(1);
    fireEvent.click(screen.getAllByRole("button", { name: "Mover para a direita" })[0]!);
    expect(spies.update).toHaveBeenLastCalledWith({ images: ["data:image/png;base64,B", "data:image/png;base64,A"] }, "Ordem do carrossel alterada");
    fireEvent.click(screen.getAllByRole("button", { name: "Remover" })[1]!);
    expect(spies.update).toHaveBeenLastCalledWith({ images: ["data:image/png;base64,B"] }, "Imagem removida");
  });

  it("a tile dragged onto another takes its place, and the drop adds no file", () => {
    const spies = detailSpies();
    const [a, b, c] = ["data:image/png;base64,A", "data:image/png;base64,B", "data:image/png;base64,C"];
    render(
      <FakeDetail spies={spies} task={{ images: [a!, b!, c!] }}>
        <ArtSection kind="feed" />
      </FakeDetail>,
    );
    const tiles = screen.getAllByTestId("art-tile");
    fireEvent.dragStart(tiles[0]!, { dataTransfer: { effectAllowed: "" } });
    fireEvent.drop(tiles[2]!, { dataTransfer: { files: [] } });
    expect(spies.update).toHaveBeenCalledTimes(1);
    expect(spies.update).toHaveBeenCalledWith({ images: [b, c, a] }, "Ordem do carrossel alterada");
  });

  it("rings the pictures the client reviewed", () => {
    const spies = detailSpies();
    render(
      <FakeDetail spies={spies} task={{ images: pictures(3) }} over={{ slideReviews: [{ status: "change", comment: "Trocar a foto" }, { status: "approved" }] }}>
        <ArtSection kind="feed" />
      </FakeDetail>,
    );
    const tiles = screen.getAllByTestId("art-tile");
    expect(tiles.map((tile) => tile.getAttribute("title"))).toEqual(["Trocar a foto", "Peça aprovada pelo cliente", null]);
    expect(tiles[0]!.className).toContain("ring-red-500");
    expect(tiles[1]!.className).toContain("ring-emerald-500");
  });
});
