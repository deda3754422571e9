// The least this stack costs for a first screen: React and a browser router
// drawing one heading and a form, with no app code, no stylesheet and no data.
// The bench measures it beside the real first screens to show how much of their
// time is the framework's own.
import { createRoot } from "react-dom/client";
import { createBrowserRouter, RouterProvider } from "react-router-dom";

function SignInForm() {
  return (
    <main>
      <h1>Bem-vindo de volta</h1>
      <form>
        <input type="email" aria-label="E-mail" />
        <input type="password" aria-label="Senha" />
        <button type="submit">Entrar</button>
      </form>
    </main>
  );
}

const router = createBrowserRouter([{ path: "*", element: <SignInForm /> }]);
const root = document.getElementById("root");
if (root) createRoot(root).render(<RouterProvider router={router} />);
