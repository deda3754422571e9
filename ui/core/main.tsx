import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./styles.css";

function Splash() {
  return (
    <main className="flex h-full items-center justify-center bg-white dark:bg-neutral-950">
      <img src="/kestrel.svg" alt="Talvora" className="h-24 w-24" />
    </main>
  );
}

const root = document.getElementById("root");
if (root) {
  createRoot(root).render(
    <StrictMode>
      <Splash />
    </StrictMode>,
  );
}
